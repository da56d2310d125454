/* Linked into every program of a build with AddressSanitizer: a library once
 * loaded stays mapped until the process ends. The leak check runs at the very
 * end, and a leak of a library unloaded before it (Mesa's GL driver, which
 * QtWebEngineCore's GPU thread loads and the X connection's close unloads)
 * could be named by no module, so no suppression could match it. A program's
 * own definition is found before the C library's by every library. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
