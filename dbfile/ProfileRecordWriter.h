// Writing one profile's group of records to an open database file.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

namespace korveld {

struct Profile;

// Writes the group of P at the file's current position, every record with
// version 1, in this order (N = NSTAT, C = NCOMP, B = NBOD, V = IV2(NBOD),
// T = NTOPO, L = NLAB):
//   PFLHEAD (the 332-byte header block); PLINEAST, PLINNORT, PLINSTAT,
//   PLINELEV (4N); PLINDAT, PLINMASK (4NC); PLINSYN (4NC) when LSYN; PCREG
//   (4N) when LSYN and NREG >= 1; the pane frames PFLSAXIS, PFLMAXIS,
//   PFLEAXIS with index 1 and 2 (148 each); MODLHEAD (128); when B >= 1 the
//   body arrays DENS, REMS, DIPS, DECS, XTENT1, XTENT2, AREAS, XPIVOT,
//   ZPIVOT, IV1, IV2, ILEVL, INCLBD (4B), LVFIX (4B + 4, the background's
//   flag first), LAYER (4B) and the vertex arrays XVRT, ZVRT, LXFIX, LZFIX,
//   IPOINT (4V); when T >= 1 XTOPO and ZTOPO (4(T + 4)); when L >= 1 CMODL
//   (50L) and XCLAB, YCLAB, WDLAB, HILAB, XARRO, YARRO, IWINDOW, IPARAM (4L);
//   last ENDPLINE (0).
// Counts below zero write as zero; an array shorter than its count is
// completed with zeros (never read past).
// Done, or failed with "WRITE ERROR AT BYTE ..." and the result of the
// first write that did not complete; nothing more of the profile is written
// then, and the caller's save fails.
FileOutcome WriteProfileRecords(INTEGER ihandle, const Profile& P);

// The bytes WriteProfileRecords writes for P when every write completes,
// headers included, from the counts alone: nothing is written or read of
// the arrays, so a group far longer than any file can hold is summed too.
long long ProfileRecordsBytes(const Profile& P);

}  // namespace korveld
