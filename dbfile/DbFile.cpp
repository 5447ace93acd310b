// The profile database file.
