// Linked into test programs that draw with the system's OpenGL driver: its allocations live until
// the process ends, inside a library unloaded before the leak check runs.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
