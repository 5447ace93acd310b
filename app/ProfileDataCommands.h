// The commands that edit the working profile's stations and data: Edit >
// Data and Data Parameters, the station pop-up and the data-box pop-up,
// Check Model and Transfer Synthetic to Data. Each acts on the working
// profile (nothing without a current profile) and clears its LUNCHANGED
// whenever it changed it, so the change is offered for keeping. A change of
// the stations, their data, their masks or the data parameters leaves the
// profile without valid synthetic values or misfit (ClearSynthetic).
#pragma once

namespace korveld {

struct Document;
struct Settings;
struct Views;
struct Interaction;

// Edit > Data: the data grid editor on the working profile; after OK the
// synthetics no longer count as valid, the unit words follow the profile,
// the map is refitted and drawn and the profile window redrawn.
void EditDataCommand(Document& D, Views& V, Interaction& I, Settings& S);

// Edit > Data Parameters: the gravity parameter dialog when DTYPE contains
// "ravi", else the magnetics one; a data type of no row of the
// dialog's table stays unless the user picks one. After OK the unit words
// follow the profile, the synthetics no longer count as valid, a sensor
// mode newly set to 2 (constant height) starts with height 0, the map is
// refitted and the profile window redrawn.
void DataParametersCommand(Document& D, Views& V, Interaction& I, Settings& S);

// The station pop-up on station IPICKSTAT: Mask Point sets its component-1
// mask word to -1, Unmask Point to 0, Delete Point removes the station (and
// its topography point while the topography follows the stations). The
// pick is used up; the profile window is redrawn.
void MaskPointCommand(Document& D, const Views& V, Interaction& I, Settings& S);
void UnmaskPointCommand(Document& D, const Views& V, Interaction& I, Settings& S);
void DeletePointCommand(Document& D, const Views& V, Interaction& I, Settings& S);

// The data-box pop-up: a station lies in the box when XBOX1 <= PLINSTAT <=
// XBOX2 and ZBOX1 <= its component-1 datum <= ZBOX2. Mask Points and Unmask
// Points set the component-1 mask words of those stations to -1 or 0;
// Delete Points, after the user agrees, removes them from
// the highest station down. The profile window is redrawn.
void MaskPointsCommand(Document& D, const Views& V, Interaction& I, Settings& S);
void UnmaskPointsCommand(Document& D, const Views& V, Interaction& I, Settings& S);
void DeletePointsCommand(Document& D, const Views& V, Interaction& I, Settings& S);

// File > Check Model: the model check with its report.
void CheckModelCommand(Document& D, Interaction& I);

// File > Transfer Synthetic to Data: with valid synthetics, the noise
// percentage is asked (AskSyntheticNoise) and the synthetics with that
// noise become the observed data, with no synthetic values or misfit until
// they are calculated again; without valid synthetics a message says to
// run the forward calculation first.
void TransferSyntheticCommand(Document& D, const Views& V, Interaction& I, Settings& S);

// Asks for the percentage of random noise to add to the synthetics,
// offering the last percentage entered (I.NOISEPCT, which keeps the answer). False, with I.LCANCEL set,
// after Cancel.
bool AskSyntheticNoise(Interaction& I);

}  // namespace korveld
