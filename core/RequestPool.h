#pragma once
// The workers of the console's requests: one thread pool of their own, with
// room for the loads a window sends at once. Qt's global pool is left as Qt
// sets it.
//
//   func_RequestPool()->start(task);
//
// A run started on the pool counts as out until its result has been handed
// over on the main thread, or dropped (a test waits for none out).

class QThreadPool;

// The pool, made at its first use; its destruction at the end of the
// program waits for the requests still out.
QThreadPool* func_RequestPool();

// The runs started and not yet over (handed over, dropped or failed).
int func_RequestsOut();
void proc_RequestStarted();
void proc_RequestOver();
