// Imports and exports.
