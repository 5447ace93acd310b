#include "dbfile/ProfileRecordWriter.h"

#include "dbfile/RecordIO.h"
#include "store/ProfileRecords.h"

#include <algorithm>

namespace korveld {
namespace {

// Writes records one after the other until the first failure, which it
// keeps, and counts the bytes of the records; a counting writer only counts.
class GroupWriter {
public:
  // IHANDLE: the file written; COUNTING: nothing is written.
  GroupWriter(INTEGER ihandle, bool counting) : h_(ihandle), counting_(counting) {}
  const FileOutcome& outcome() const { return out_; }
  // The bytes of the records so far: headers and payloads.
  long long bytes() const { return bytes_; }

  // A record of LENGTH bytes from a block or array holding HAVE bytes.
  void record(std::string_view tag, INTEGER index, const void* p, long long have, long long length,
              bool text = false) {
    if (!out_.done()) return;
    bytes_ += DB_HEADER_BYTES + length;
    if (counting_) return;
    out_ = WriteRecord(h_, tag, index, p, static_cast<INTEGER>(std::min(have, length)), static_cast<INTEGER>(length),
                       text);
  }
  // An array record of COUNT 4-byte elements.
  template <class A>
  void array(std::string_view tag, const A& a, long long count) {
    record(tag, 0, a.data(), 4LL * a.size(), 4LL * count);
  }
  void frames(std::string_view tag, const FixedArray1<GraphFrame, 2>& f) {
    for (int k = 1; k <= 2; ++k) record(tag, k, &f(k), GRAPHFRAME_BYTES, GRAPHFRAME_BYTES);
  }

private:
  INTEGER h_;
  bool counting_;
  FileOutcome out_;
  long long bytes_ = 0;
};

// The group of P through W: written, or counted, from the same list of
// records, so that the size the counting gives is the size written.
void profileGroup(GroupWriter& w, const Profile& P) {
  const Model& M = P.MODEL;
  const long long n = std::max(P.NSTAT, 0);
  const long long nc = n * std::max(P.NCOMP, 0);

  w.record("PFLHEAD", 0, static_cast<const PflHead*>(&P), PFLHEAD_BYTES, PFLHEAD_BYTES, true);
  w.array("PLINEAST", P.PLINEAST, n);
  w.array("PLINNORT", P.PLINNORT, n);
  w.array("PLINSTAT", P.PLINSTAT, n);
  w.array("PLINELEV", P.PLINELEV, n);
  w.array("PLINDAT", P.PLINDAT, nc);
  w.array("PLINMASK", P.PLINMASK, nc);
  if (P.LSYN) w.array("PLINSYN", P.PLINSYN, nc);
  if (P.LSYN && P.NREG >= 1) w.array("PCREG", P.PCREG, n);
  w.frames("PFLSAXIS", P.PFLSAXIS);
  w.frames("PFLMAXIS", P.PFLMAXIS);
  w.frames("PFLEAXIS", P.PFLEAXIS);
  w.record("MODLHEAD", 0, static_cast<const ModlHead*>(&M), MODLHEAD_BYTES, MODLHEAD_BYTES);

  if (M.NBOD >= 1) {
    const long long b = M.NBOD;
    const long long v = ModelVertexCount(M);
    w.array("DENS", M.DENS, b);
    w.array("REMS", M.REMS, b);
    w.array("DIPS", M.DIPS, b);
    w.array("DECS", M.DECS, b);
    w.array("XTENT1", M.XTENT1, b);
    w.array("XTENT2", M.XTENT2, b);
    w.array("AREAS", M.AREAS, b);
    w.array("XPIVOT", M.XPIVOT, b);
    w.array("ZPIVOT", M.ZPIVOT, b);
    w.array("IV1", M.IV1, b);
    w.array("IV2", M.IV2, b);
    w.array("ILEVL", M.ILEVL, b);
    w.array("INCLBD", M.INCLBD, b);
    w.array("LVFIX", M.LVFIX, b + 1);
    w.array("LAYER", M.LAYER, b);
    w.array("XVRT", M.XVRT, v);
    w.array("ZVRT", M.ZVRT, v);
    w.array("LXFIX", M.LXFIX, v);
    w.array("LZFIX", M.LZFIX, v);
    w.array("IPOINT", M.IPOINT, v);
  }
  if (M.NTOPO >= 1) {
    const long long t = static_cast<long long>(M.NTOPO) + 4;
    w.array("XTOPO", M.XTOPO, t);
    w.array("ZTOPO", M.ZTOPO, t);
  }
  const PlotLabels& L = P.LABELS;
  const long long nlab = std::min(L.NLAB, MAXLAB);
  if (nlab >= 1) {
    static_assert(sizeof(FixedText<50>) == 50, "label texts are stored as 50 characters each");
    w.record("CMODL", 0, L.CMODL.data(), 50LL * L.CMODL.size(), 50 * nlab, true);
    w.array("XCLAB", L.XCLAB, nlab);
    w.array("YCLAB", L.YCLAB, nlab);
    w.array("WDLAB", L.WDLAB, nlab);
    w.array("HILAB", L.HILAB, nlab);
    w.array("XARRO", L.XARRO, nlab);
    w.array("YARRO", L.YARRO, nlab);
    w.array("IWINDOW", L.IWINDOW, nlab);
    w.array("IPARAM", L.IPARAM, nlab);
  }
  w.record("ENDPLINE", 0, nullptr, 0, 0);
}

}  // namespace

FileOutcome WriteProfileRecords(INTEGER ihandle, const Profile& P) {
  GroupWriter w(ihandle, false);
  profileGroup(w, P);
  return w.outcome();
}

long long ProfileRecordsBytes(const Profile& P) {
  GroupWriter w(-1, true);
  profileGroup(w, P);
  return w.bytes();
}

}  // namespace korveld
