#pragma once
// The workers of the console's requests: one thread pool of their own, with
// room for the loads a window sends at once. Qt's global pool is left as Qt
// sets it.
//
//   func_RequestPool()->start(task);

class QThreadPool;

// The pool, made at its first use; its destruction at the end of the
// program waits for the requests still out.
QThreadPool* func_RequestPool();
