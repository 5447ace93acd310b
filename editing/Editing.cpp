// Interactive model editing.
