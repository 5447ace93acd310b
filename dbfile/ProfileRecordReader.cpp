#include "dbfile/ProfileRecordReader.h"

#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <cmath>

namespace korveld {
namespace {

constexpr REAL kFar = 1.0e16f;

// One group's reading. The flags say which arrays this group has sized so
// far: an array record is taken only into an array sized by this group.
//
// As the group is read: PFLHEAD first gives XUNIT, ZUNIT "KM", SENSMODE 1,
// SENSHGT 0, FIELD 50000, FINC 65, FDEC 0 (kept when an older, shorter
// header lacks them) and sizes the station arrays; a model header (MODLHEAD
// or NBOD) first gives AUX1..AUX4 12, 0, 100, 0, STRIKEDIR 0, AZIMUTH 90 and
// sizes the body and topography arrays (pivots 1.0e20, the other per-body
// values 0); IV2 sizes the vertex arrays. An array record takes at most its
// array's length, the rest is skipped; one that comes before the record that
// sizes its array in this group is skipped. Fixed records (PFLHEAD and the
// panes) of another version are reported and skipped; unknown records are
// reported with a warning and skipped by their length; K_CALC and PSEUAXIS
// are skipped silently.
//
// At ENDPLINE: LUNCHANGED true; a group without a model header gets an empty
// model; without a ZTOPO record, or with NTOPO below 1 (the writer stores no
// topography then), the topography is rebuilt from the stations (NTOPO =
// NSTAT, closing points at +-1.0e16); then NPANE and NSPANE are clamped into
// 1..2, a lock outside 1..V becomes the vertex's own index, the nesting is
// recomputed and unusable drawn frames are laid out again.
class GroupReader {
public:
  GroupReader(RecordReader& in, Profile& P, ProfileReaderState& state, const DatabaseHooks& hooks, FileOutcome& out)
      : in_(in), P_(P), M_(P.MODEL), state_(state), hooks_(hooks), out_(out) {}

  bool run() {
    P_.LABELS.NLAB = 0;
    for (;;) {
      if (!in_.readHeader(h_)) return fail();
      const RecordTag& t = h_.TAG;
      bool ok;
      if (t.is("PFLHEAD")) ok = profileHeader();
      else if (t.is("PLINEAST")) ok = stationArray(P_.PLINEAST.data(), P_.PLINEAST.size());
      else if (t.is("PLINNORT")) ok = stationArray(P_.PLINNORT.data(), P_.PLINNORT.size());
      else if (t.is("PLINSTAT")) ok = stationArray(P_.PLINSTAT.data(), P_.PLINSTAT.size());
      else if (t.is("PLINELEV")) ok = stationArray(P_.PLINELEV.data(), P_.PLINELEV.size());
      else if (t.is("PLINDAT")) ok = stationArray(P_.PLINDAT.data(), P_.PLINDAT.size());
      else if (t.is("PLINMASK")) ok = stationArray(P_.PLINMASK.data(), P_.PLINMASK.size());
      else if (t.is("PLINSYN")) ok = stationArray(P_.PLINSYN.data(), P_.PLINSYN.size());
      else if (t.is("PCREG")) ok = stationArray(P_.PCREG.data(), P_.PCREG.size());
      else if (t.is("K_CALC") || t.is("PSEUAXIS")) ok = in_.skip(h_.LENGTH) ? accept() : fail();
      else if (t.is("PFLSAXIS")) ok = pane(P_.PFLSAXIS);
      else if (t.is("PFLMAXIS")) ok = pane(P_.PFLMAXIS);
      else if (t.is("PFLEAXIS")) ok = pane(P_.PFLEAXIS);
      else if (t.is("DBKG")) ok = in_.take(&M_.DBKG, 4, h_.LENGTH) ? accept() : fail();
      else if (t.is("MODLHEAD") || t.is("NBOD")) ok = modelHeader();
      else if (t.is("DENS")) ok = bodyArray(M_.DENS.data(), M_.DENS.size());
      else if (t.is("REMS")) ok = bodyArray(M_.REMS.data(), M_.REMS.size());
      else if (t.is("DIPS")) ok = bodyArray(M_.DIPS.data(), M_.DIPS.size());
      else if (t.is("DECS")) ok = bodyArray(M_.DECS.data(), M_.DECS.size());
      else if (t.is("XTENT1")) ok = bodyArray(M_.XTENT1.data(), M_.XTENT1.size());
      else if (t.is("XTENT2")) ok = bodyArray(M_.XTENT2.data(), M_.XTENT2.size());
      else if (t.is("AREAS")) ok = bodyArray(M_.AREAS.data(), M_.AREAS.size());
      else if (t.is("XPIVOT")) ok = bodyArray(M_.XPIVOT.data(), M_.XPIVOT.size());
      else if (t.is("ZPIVOT")) ok = bodyArray(M_.ZPIVOT.data(), M_.ZPIVOT.size());
      else if (t.is("IV1")) ok = bodyArray(M_.IV1.data(), M_.IV1.size());
      else if (t.is("ILEVL")) ok = bodyArray(M_.ILEVL.data(), M_.ILEVL.size());
      else if (t.is("INCLBD")) ok = bodyArray(M_.INCLBD.data(), M_.INCLBD.size());
      else if (t.is("LVFIX")) ok = bodyArray(M_.LVFIX.data(), M_.LVFIX.size());
      else if (t.is("LAYER")) ok = bodyArray(M_.LAYER.data(), M_.LAYER.size());
      else if (t.is("IV2")) ok = lastVertices();
      else if (t.is("XVRT")) ok = vertexArray(M_.XVRT.data(), M_.XVRT.size());
      else if (t.is("ZVRT")) ok = vertexArray(M_.ZVRT.data(), M_.ZVRT.size());
      else if (t.is("LXFIX")) ok = vertexArray(M_.LXFIX.data(), M_.LXFIX.size());
      else if (t.is("LZFIX")) ok = vertexArray(M_.LZFIX.data(), M_.LZFIX.size());
      else if (t.is("IPOINT")) ok = vertexArray(M_.IPOINT.data(), M_.IPOINT.size());
      else if (t.is("XTOPO")) ok = topography(M_.XTOPO, false);
      else if (t.is("ZTOPO")) ok = topography(M_.ZTOPO, true);
      else if (t.is("CMODL")) ok = labelTexts();
      else if (t.is("XCLAB")) ok = labelArray(P_.LABELS.XCLAB.data(), P_.LABELS.XCLAB.size());
      else if (t.is("YCLAB")) ok = labelArray(P_.LABELS.YCLAB.data(), P_.LABELS.YCLAB.size());
      else if (t.is("WDLAB")) ok = labelArray(P_.LABELS.WDLAB.data(), P_.LABELS.WDLAB.size());
      else if (t.is("HILAB")) ok = labelArray(P_.LABELS.HILAB.data(), P_.LABELS.HILAB.size());
      else if (t.is("XARRO")) ok = labelArray(P_.LABELS.XARRO.data(), P_.LABELS.XARRO.size());
      else if (t.is("YARRO")) ok = labelArray(P_.LABELS.YARRO.data(), P_.LABELS.YARRO.size());
      else if (t.is("IWINDOW")) ok = labelArray(P_.LABELS.IWINDOW.data(), P_.LABELS.IWINDOW.size());
      else if (t.is("IPARAM")) ok = labelArray(P_.LABELS.IPARAM.data(), P_.LABELS.IPARAM.size());
      else if (t.is("ENDPLINE")) return in_.skip(h_.LENGTH) ? (accept() && endOfGroup()) : fail();
      else ok = SkipUnknownRecord(in_, h_, state_.lastAccepted, state_.skipped) || fail();
      if (!ok) return false;
    }
  }

private:
  // --- outcomes ---------------------------------------------------------
  bool accept() {
    state_.lastAccepted = h_.TAG;
    return true;
  }
  bool skipRecord() { return in_.skip(h_.LENGTH) || fail(); }
  bool fail() {
    state_.skipped.report(out_);
    out_.fail(ReadErrorText(in_.reached(), h_.TAG));
    return false;
  }
  bool failAlloc() {
    state_.skipped.report(out_);
    out_.fail(AllocErrorText(in_.offset(), h_.TAG));
    return false;
  }
  // The rest of the file cannot hold WORDS more 4-byte values. A header's
  // counts size arrays whose records follow it in every group written
  // (stations: the four positions, the data and the mask; bodies: fourteen
  // per-body arrays and LVFIX; topography: XTOPO and ZTOPO of NTOPO + 4
  // points; vertices: five per-vertex arrays), so a count whose records
  // cannot fit in the bytes left is damage, refused before anything is
  // allocated for it.
  bool beyondFile(long long words) { return !in_.holds(4 * words); }

  // An array record into DATA holding SIZE 4-byte elements (READY: sized in
  // this group), else skipped.
  template <class T>
  bool arrayRecord(bool ready, T* data, int size) {
    static_assert(sizeof(T) == 4);
    if (!ready) return skipRecord();
    return in_.take(data, 4 * size, h_.LENGTH) ? accept() : fail();
  }
  template <class T>
  bool stationArray(T* data, int size) { return arrayRecord(stations_, data, size); }
  template <class T>
  bool bodyArray(T* data, int size) { return arrayRecord(model_, data, size); }
  template <class T>
  bool vertexArray(T* data, int size) { return arrayRecord(vertices_, data, size); }
  template <class T>
  bool labelArray(T* data, int size) { return arrayRecord(true, data, std::min(size, MAXLAB)); }

  // --- records ----------------------------------------------------------
  bool profileHeader() {
    // Defaults for what an older, shorter header lacks; set whatever the version.
    P_.XUNIT = "KM";
    P_.ZUNIT = "KM";
    P_.SENSMODE = 1;
    P_.SENSHGT = 0.0f;
    P_.FIELD = 50000.0f;
    P_.FINC = 65.0f;
    P_.FDEC = 0.0f;
    if (h_.IVERS != DB_VERSION) {
      state_.skipped.newVersion(h_.TAG);
      return skipRecord();
    }
    PflHead head = P_;
    if (!in_.take(&head, PFLHEAD_BYTES, h_.LENGTH, true)) return fail();
    if (head.NSTAT < 0 || head.NCOMP < 1 || head.NCOMP > 2 ||
        beyondFile(static_cast<long long>(head.NSTAT) * (4 + 2 * head.NCOMP)))
      return fail();
    static_cast<PflHead&>(P_) = head;
    DeallocProfileArrays(P_);
    int istat = 0;
    AllocProfileArrays(P_, istat);  // every value 0, the mask included
    if (istat != 0) {
      state_.skipped.report(out_);
      out_.fail("CANNOT ALLOCATE PROFILE DATA");
      return false;
    }
    stations_ = true;
    return accept();
  }

  bool pane(FixedArray1<GraphFrame, 2>& frames) {
    if (h_.IVERS != DB_VERSION) {
      state_.skipped.newVersion(h_.TAG);
      return skipRecord();
    }
    if (h_.INDEX != 1 && h_.INDEX != 2) return skipRecord();
    return in_.take(&frames(h_.INDEX), GRAPHFRAME_BYTES, h_.LENGTH) ? accept() : fail();
  }

  bool modelHeader() {
    ModlHead head = M_;
    head.AUX1 = 12.0f;
    head.AUX2 = 0.0f;
    head.AUX3 = 100.0f;
    head.AUX4 = 0.0f;
    head.STRIKEDIR = 0.0f;
    head.AZIMUTH = 90.0f;
    if (!in_.take(&head, MODLHEAD_BYTES, h_.LENGTH)) return fail();
    if (head.NBOD < 0 || head.NTOPO < 0) return fail();
    const long long bodyWords = head.NBOD >= 1 ? 15LL * head.NBOD + 1 : 0;
    const long long topographyWords = head.NTOPO >= 1 ? 2 * (static_cast<long long>(head.NTOPO) + 4) : 0;
    if (beyondFile(bodyWords + topographyWords)) return fail();
    static_cast<ModlHead&>(M_) = head;
    // Body arrays for NBOD bodies (pivots 1.0e20, the rest 0), no vertices
    // until IV2 says how many, the topography for NTOPO + 4 points.
    if (!AllocModelArrays(M_, 0, M_.NBOD, true)) return failAlloc();
    model_ = true;
    vertices_ = false;
    topographyRead_ = false;
    return accept();
  }

  bool lastVertices() {
    if (!model_) return skipRecord();
    if (!in_.take(M_.IV2.data(), 4 * M_.IV2.size(), h_.LENGTH)) return fail();
    const long long nv = M_.NBOD >= 1 ? std::max(M_.IV2(M_.NBOD), 0) : 0;
    if (beyondFile(5 * nv)) return fail();
    const int v = static_cast<int>(nv);
    if (VertexRows::allocate(M_, v) != 0) return failAlloc();
    vertices_ = true;
    return accept();
  }

  bool topography(Array1<REAL>& a, bool z) {
    if (!model_) return skipRecord();
    if (!in_.take(a.data(), 4 * a.size(), h_.LENGTH)) return fail();
    if (z) topographyRead_ = true;
    return accept();
  }

  bool labelTexts() {
    PlotLabels& L = P_.LABELS;
    static_assert(sizeof(FixedText<50>) == 50);
    const int held = std::min(L.CMODL.size(), MAXLAB);
    if (!in_.take(L.CMODL.data(), 50 * held, h_.LENGTH, true)) return fail();
    int fits = held;
    for (int n : {L.XCLAB.size(), L.YCLAB.size(), L.WDLAB.size(), L.HILAB.size(), L.XARRO.size(), L.YARRO.size(),
                  L.IWINDOW.size(), L.IPARAM.size()})
      fits = std::min(fits, n);
    L.NLAB = std::min(h_.LENGTH / 50, fits);
    return accept();
  }

  // --- end of the group ---------------------------------------------------
  bool endOfGroup() {
    P_.LUNCHANGED = true;
    // A group whose header was never taken has no station arrays.
    if (!stations_) return fail();
    if (!model_) {
      DeallocModelArrays(M_, true);
      M_.NBOD = 0;
      M_.NTOPO = 0;
    }
    missingWhereNotFinite();
    // A model without topography points is stored without topography
    // records and so comes back with the stations' ground line: records that
    // follow a header saying NTOPO 0 hold only closing points and are
    // replaced the same way, so a file read and written twice stays the same.
    if ((!topographyRead_ || M_.NTOPO < 1) && !rebuildTopography()) return failAlloc();
    if (!ModelRingsValid(M_)) return fail();
    repairLocks();
    recomputeNesting();
    P_.NPANE = std::clamp(P_.NPANE, 1, 2);
    P_.NSPANE = std::clamp(P_.NSPANE, 1, 2);
    normaliseLogicals();
    layOutFrames();
    return true;
  }

  // The stations' positions and values, and the ground points under them,
  // that are no finite number count as missing, as a text import reads
  // "*": a station without a place or a value is left out of the forward
  // calculation and the misfit instead of giving a NaN.
  void missingWhereNotFinite() {
    const auto clean = [](REAL* a, int n) {
      for (int i = 0; i < n; ++i) a[i] = finiteOrMissing(a[i]);
    };
    for (Array1<REAL>* a : {&P_.PLINEAST, &P_.PLINNORT, &P_.PLINSTAT, &P_.PLINELEV, &P_.PCREG})
      clean(a->data(), a->size());
    clean(P_.PLINDAT.data(), P_.PLINDAT.size());
    clean(P_.PLINSYN.data(), P_.PLINSYN.size());
    if (topographyRead_) {
      const int n = std::min({M_.NTOPO, M_.XTOPO.size(), M_.ZTOPO.size()});
      clean(M_.XTOPO.data(), n);
      clean(M_.ZTOPO.data(), n);
    }
  }

  void normaliseLogicals() {
    NormaliseLogical(P_.LSYN);
    NormaliseLogical(P_.LUSEMASK);
    NormaliseLogical(M_.LAYEREXT);
    for (auto* frames : {&P_.PFLSAXIS, &P_.PFLMAXIS, &P_.PFLEAXIS})
      for (int k = 1; k <= 2; ++k) NormaliseLogicals((*frames)(k));
    NormaliseLogicals(M_.LAYER.data(), M_.LAYER.size());
    NormaliseLogicals(M_.LVFIX.data(), M_.LVFIX.size());
    NormaliseLogicals(M_.LXFIX.data(), M_.LXFIX.size());
    NormaliseLogicals(M_.LZFIX.data(), M_.LZFIX.size());
  }

  // The ground line from the stations, closed far right, below and left.
  bool rebuildTopography() {
    const int n = P_.NSTAT;
    M_.XTOPO.deallocate();
    M_.ZTOPO.deallocate();
    M_.NTOPO = n;
    if (!M_.XTOPO.allocate(n + 4) || !M_.ZTOPO.allocate(n + 4)) return false;
    for (int i = 1; i <= n; ++i) {
      M_.XTOPO(i) = P_.PLINSTAT(i);
      M_.ZTOPO(i) = P_.PLINELEV(i);
    }
    const REAL zlast = n >= 1 ? P_.PLINELEV(n) : 0.0f;
    const REAL zfirst = n >= 1 ? P_.PLINELEV(1) : 0.0f;
    const REAL xs[4] = {kFar, kFar, -kFar, -kFar};
    const REAL zs[4] = {zlast, -kFar, -kFar, zfirst};
    for (int k = 0; k < 4; ++k) {
      M_.XTOPO(n + 1 + k) = xs[k];
      M_.ZTOPO(n + 1 + k) = zs[k];
    }
    return true;
  }

  // A lock naming no vertex of the model: the vertex is its own leader.
  void repairLocks() {
    const int nv = ModelVertexCount(M_);
    for (int v = 1; v <= nv; ++v)
      if (M_.IPOINT(v) < 1 || M_.IPOINT(v) > nv) M_.IPOINT(v) = v;
  }

  // The stored nesting is never trusted: it is computed from the rings.
  void recomputeNesting() {
    bool changed = false;
    UpdateNesting(M_, changed);
  }

  void layOutFrames() {
    bool data = false;
    for (int k = 1; k <= P_.NPANE; ++k) data = data || FrameUnusable(P_.PFLSAXIS(k));
    if (data && hooks_.autoScaleProfileAxes) hooks_.autoScaleProfileAxes(P_);
    for (int k = 1; k <= P_.NPANE; ++k)
      if (FrameUnusable(P_.PFLSAXIS(k))) MakeFrameSafe(P_.PFLSAXIS(k));
    for (int k = 1; k <= P_.NSPANE; ++k) {
      GraphFrame& G = P_.PFLEAXIS(k);
      if (FrameUnusable(G) && hooks_.autoScaleSectionZ) hooks_.autoScaleSectionZ(G, M_, P_);
      if (FrameUnusable(G)) MakeFrameSafe(G);
    }
  }

  RecordReader& in_;
  Profile& P_;
  Model& M_;
  ProfileReaderState& state_;
  const DatabaseHooks& hooks_;
  FileOutcome& out_;
  RecordHeader h_;
  bool stations_ = false;        // PFLHEAD taken: station arrays sized
  bool model_ = false;           // model header taken: body and topography arrays sized
  bool vertices_ = false;        // IV2 taken: vertex arrays sized
  bool topographyRead_ = false;  // ZTOPO taken
};

bool stepUnusable(bool logarithmic, REAL step) { return !logarithmic && !(std::isfinite(step) && step != 0.0f); }

}  // namespace

bool FrameUnusable(const GraphFrame& G) {
  return G.NX < 1 || G.NX > 500 || G.NY < 1 || G.NY > 500 || stepUnusable(G.XLOG, G.XSTEP) ||
         stepUnusable(G.YLOG, G.YSTEP);
}

void MakeFrameSafe(GraphFrame& G) {
  G.NX = std::clamp(G.NX, 1, 500);
  G.NY = std::clamp(G.NY, 1, 500);
  if (stepUnusable(G.XLOG, G.XSTEP)) G.XSTEP = 1.0f;
  if (stepUnusable(G.YLOG, G.YSTEP)) G.YSTEP = 1.0f;
}

bool ReadProfileRecords(RecordReader& in, Profile& P, ProfileReaderState& state, const DatabaseHooks& hooks,
                        FileOutcome& OUT) {
  if (GroupReader(in, P, state, hooks, OUT).run()) return true;
  P = Profile();
  return false;
}

}  // namespace korveld
