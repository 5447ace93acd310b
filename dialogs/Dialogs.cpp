// The editing and settings dialogs.
