// The profile, section and map display.
