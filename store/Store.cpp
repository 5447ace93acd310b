// The profile and model store.
