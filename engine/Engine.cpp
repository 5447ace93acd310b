// The forward calculation and the inversion.
