// The core's script as one function: deckslabCore() gives the module's
// factory, createDeckslabPage. The function's source text is therefore the
// whole script, wasm included, which the page hands to its table worker as
// it stands (page.js): the worker needs no file of its own, so it starts
// alike from a server, from the offline copy and from a folder (file://).
function deckslabCore() {
