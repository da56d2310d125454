#pragma once
// The row work of a window's push hooks, done once per display frame. A hook
// only notes which row a push changed; at the next display frame the window
// reads the noted rows from the cache, writes them and places them, once per
// row however many pushes came for it, so its grid repaints once with the
// last state. A window that is hidden, minimised or not exposed does no row
// work (one not shown yet, still being set up, does it as one shown): it
// keeps what it noted and catches up when it is shown again, or
// refills from the cache when it noted more rows than a catch-up is worth (a
// quarter of its grid). A window shown all along writes every row noted,
// however many a frame brings.
//
//   m_pushed.proc_Setup(this, [this](const QList<qint32>& nos) { proc_ShowOrders(nos); },
//                       [this] { proc_ShowOrders({}); }, cg_orderList);
//   void proc_GetDbOrderSearch(qint32 ANo) override {
//     if (m_pushed.func_Note(ANo)) proc_ShowOrders({});  // 0: the whole board at once
//   }
//
// The noted work of every window runs in one pass per frame; then whoever
// waits for the screen (DisplayFrame::proc_SetAfterFrame) is told.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "localdb/DbStatement.h"
#include "localdb/ReadAhead.h"
#include "services/PushTargets.h"

class ColumnGrid;
class MemTable;

class TPushedRows : public QObject {
 public:
  using TRows = std::function<void(const QList<qint32>& ids)>;
  using TRefill = std::function<void()>;

  TPushedRows() = default;
  ~TPushedRows() override;
  TPushedRows(const TPushedRows&) = delete;
  TPushedRows& operator=(const TPushedRows&) = delete;

  // `rows` writes the noted rows (in the order first noted), `refill` the
  // whole list; `grid`, when given, sets the catch-up limit. `window` is the
  // widget whose showing the work waits for.
  void proc_Setup(QWidget* window, TRows rows, TRefill refill, const ColumnGrid* grid = nullptr);
  // The work at most once in `ms` (a frame's, then the first frame after).
  void proc_SetLeastInterval(int ms) { m_leastMs = ms; }
  // The noted rows read ahead of the frame, registered for the push link
  // under the window's push interface (PushTargets::proc_SetReadAhead); the
  // rows function reads them with func_Select, and names its statement here.
  void proc_SetReadAhead(const PushTargets::TReadAheadKey& key);
  void proc_SetReadAheadStatement(TReadAhead::TStatementOf statementOf);
  // In the rows function: the rows of `statement`, read ahead when they
  // answer it, else as DisplayFrame::func_Select reads them.
  std::unique_ptr<MemTable> func_Select(const TDbStatement& statement);
  // A push changed row `id` (0 or less: the whole list), shown at the next
  // frame the window is seen.
  void proc_Note(qint32 id);
  // A hook's call: true when the caller is to show its whole list now (`id`
  // 0 or less while the window is up: shown or being set up, not
  // minimised), with what was noted dropped; otherwise `id` is noted.
  bool func_Note(qint32 id);
  // The window has just shown the whole list itself: nothing noted is left to do.
  void proc_Drop();
  bool func_Pending() const { return m_whole || !m_ids.isEmpty(); }
  // Whether the window is up: shown (or not shown yet at all, being set up)
  // and its window not minimised.
  bool func_Up() const;
  // Whether the manager can see it: up, and its window exposed (not covered).
  bool func_Shown() const;
  // The noted work now, when the window is shown; the frame clock calls it.
  void proc_Work();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void proc_Request();

  QPointer<QWidget> m_window;
  const ColumnGrid* m_grid = nullptr;
  TRows m_rows;
  TRefill m_refill;
  QList<qint32> m_ids;
  QSet<qint32> m_noted;
  bool m_whole = false;
  bool m_behind = false;  // rows were noted while the window was not shown
  bool m_asked = false;   // shown at a note and asked for the next frame: later notes only add rows
  int m_leastMs = 0;
  QElapsedTimer m_lastWork;
  std::shared_ptr<TReadAhead> m_readAhead;
  TReadAhead::TTaken m_taken;  // while the rows function runs
  mutable QPointer<QWindow> m_watched;  // told when its window is exposed again
};

// The record of each number in the `no` field of a query for noted rows.
QHash<qint32, int> func_RecordsByNo(const MemTable& table);
// The row a noted record not yet listed is written into: the first data row
// while it holds no number (an emptied list keeps one blank row), else a new
// last data row above the footer.
int func_RowForNewRecord(ColumnGrid& grid, int noCol);

namespace DisplayFrame {

// The time between two display frames: the primary screen's refresh, 60 a
// second without a screen.
int func_FrameMs();
// Whether any window's noted work waits for the next frame.
bool func_Pending();
// Every window's noted work now, without waiting for the frame (the
// benchmarks measure the work, not the wait).
void proc_RunNow();
// Called after each frame's work, once that frame's repaints are asked for;
// an empty function: none.
void proc_SetAfterFrame(std::function<void()> listener);
// The rows of a cache query made by a frame's row work: a statement another
// window of the same frame already read (both rider lists asking for the
// same pushed riders) is answered from that read; outside a frame's work,
// the cache is read. Null when the cache cannot be read.
std::unique_ptr<MemTable> func_Select(const TDbStatement& statement);

}  // namespace DisplayFrame
