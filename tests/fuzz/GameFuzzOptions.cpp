// The address checker's options for the targets that keep one game session:
// read before the command line's ASAN_OPTIONS, which has the last word.
// Frames that a function's return left are kept on a stack of their own (to
// catch a use after return), and each throw makes the checker walk the
// whole of it; the game code throws for every refused message or text, and
// at the default size (1 MB of frames a frame size) the walks took a tenth
// of a run. At 64 KB a frame that finds no room there goes on the thread's
// own stack, as it would with the check off.
extern "C" const char* __asan_default_options() { return "max_uar_stack_size_log=16"; }
