#include "ui/common/requests/PushedRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "services/PushTargets.h"
#include "widgets/ColumnGrid.h"

namespace {

// A catch-up of more rows than this share of the grid refills it instead.
constexpr int catchUpShare = 4;
constexpr int catchUpMinimum = 64;
// Work noted while a frame's work runs (one window's rows noting another's)
// is done in the same frame, up to this many passes.
constexpr int passesPerFrame = 4;

// One clock for every window, so that a frame's row work all runs in one
// pass and the screen is repainted once after it.
class TFrameClock {
 public:
  static TFrameClock& instance() {
    static TFrameClock clock;
    return clock;
  }

  void request(TPushedRows* rows) {
    if (std::find(m_waiting.begin(), m_waiting.end(), rows) == m_waiting.end()) m_waiting.push_back(rows);
    start();
  }

  void forget(TPushedRows* rows) {
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), rows), m_waiting.end());
    m_later.erase(std::remove(m_later.begin(), m_later.end(), rows), m_later.end());
  }

  // Asked again for the next frame but one: not in this frame's passes.
  void later(TPushedRows* rows) {
    if (std::find(m_later.begin(), m_later.end(), rows) == m_later.end()) m_later.push_back(rows);
  }

  bool pending() const { return !m_waiting.empty() || !m_later.empty(); }

  void run() {
    if (m_timer) m_timer->stop();
    m_since.start();
    m_running = true;
    for (int pass = 0; pass < passesPerFrame && !m_waiting.empty(); ++pass) {
      const std::vector<QPointer<TPushedRows>> due = std::exchange(m_waiting, {});
      // A window's work may end another window: its rows are then gone.
      for (const QPointer<TPushedRows>& rows : due)
        if (rows) rows->proc_Work();
    }
    m_running = false;
    m_reads.clear();
    if (m_afterFrame) m_afterFrame();
    for (const QPointer<TPushedRows>& rows : std::exchange(m_later, {}))
      if (rows) request(rows);
    if (!m_waiting.empty()) start();
  }

  void setAfterFrame(std::function<void()> listener) { m_afterFrame = std::move(listener); }

  // `taken`, when given: what was read ahead for the window reading.
  std::unique_ptr<MemTable> select(const TDbStatement& statement, TReadAhead::TTaken* taken) {
    const auto read = [&] { return taken ? taken->select(statement) : DataUtils::func_DbSelect(statement); };
    if (!m_running) return read();
    for (const TRead& kept : m_reads)
      if (kept.statement.sql == statement.sql && kept.statement.params == statement.params)
        return std::make_unique<MemTable>(*kept.rows);
    std::unique_ptr<MemTable> rows = read();
    if (rows) m_reads.push_back(TRead{statement, std::make_unique<MemTable>(*rows)});
    return rows;
  }

 private:
  void start() {
    if (!QCoreApplication::instance()) return;
    if (!m_timer) {
      m_timer = new QTimer(QCoreApplication::instance());
      m_timer->setSingleShot(true);
      m_timer->setTimerType(Qt::PreciseTimer);
      QObject::connect(m_timer, &QTimer::timeout, [this] { run(); });
    }
    if (m_timer->isActive()) return;
    // Right away after a quiet spell; otherwise one frame after the last.
    const qint64 passed = m_since.isValid() ? m_since.elapsed() : DisplayFrame::func_FrameMs();
    m_timer->start(int(std::max<qint64>(0, DisplayFrame::func_FrameMs() - passed)));
  }

  std::vector<QPointer<TPushedRows>> m_waiting;
  std::vector<QPointer<TPushedRows>> m_later;
  QPointer<QTimer> m_timer;
  QElapsedTimer m_since;  // since the last frame's work
  std::function<void()> m_afterFrame;
  // The cache reads of the frame's work running now.
  struct TRead {
    TDbStatement statement;
    std::unique_ptr<MemTable> rows;
  };
  bool m_running = false;
  std::vector<TRead> m_reads;
};

}  // namespace

TPushedRows::~TPushedRows() { TFrameClock::instance().forget(this); }

void TPushedRows::proc_Setup(QWidget* window, TRows rows, TRefill refill, const ColumnGrid* grid) {
  if (m_window) m_window->removeEventFilter(this);
  m_window = window;
  m_rows = std::move(rows);
  m_refill = std::move(refill);
  m_grid = grid;
  if (m_window) m_window->installEventFilter(this);
}

void TPushedRows::proc_SetReadAhead(const PushTargets::TReadAheadKey& key) {
  if (!m_readAhead) m_readAhead = std::make_shared<TReadAhead>();
  PushTargets::proc_SetReadAhead(key, m_readAhead);
}

void TPushedRows::proc_SetReadAheadStatement(TReadAhead::TStatementOf statementOf) {
  if (m_readAhead) m_readAhead->proc_SetStatement(std::move(statementOf));
}

std::unique_ptr<MemTable> TPushedRows::func_Select(const TDbStatement& statement) {
  return TFrameClock::instance().select(statement, &m_taken);
}

void TPushedRows::proc_Note(qint32 id) {
  if (id <= 0) {
    m_whole = true;
    m_ids.clear();
    m_noted.clear();
    if (m_readAhead) m_readAhead->func_Take();
  } else if (!m_whole && !m_noted.contains(id)) {
    m_noted.insert(id);
    m_ids.append(id);
  }
  // The frame looks at the window again before its work.
  if (m_asked) return;
  const bool shown = func_Shown();
  if (!shown) m_behind = true;
  if (m_readAhead) m_readAhead->proc_SetPaused(!shown);
  if (shown) proc_Request();
  m_asked = shown;
}

void TPushedRows::proc_Drop() {
  m_whole = false;
  m_behind = false;
  m_asked = false;
  m_ids.clear();
  m_noted.clear();
  if (m_readAhead) m_readAhead->func_Take();
  TFrameClock::instance().forget(this);
}

bool TPushedRows::func_Note(qint32 id) {
  if (id <= 0 && func_Up()) {
    proc_Drop();
    return true;
  }
  proc_Note(id);
  return false;
}

bool TPushedRows::func_Up() const {
  if (!m_window) return false;
  QWidget* top = m_window->window();
  // A window not shown yet (still being set up, as the docked lists before
  // the main window first shows) writes its rows as one that is seen.
  if (!top->isVisible() && !top->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return m_window->isVisible() && !top->isMinimized();
}

bool TPushedRows::func_Shown() const {
  if (!func_Up()) return false;
  QWidget* top = m_window->window();
  if (!top->isVisible()) return true;  // being set up
  QWindow* handle = top->windowHandle();
  if (!handle) return false;
  if (handle->isExposed()) return true;
  if (m_watched != handle) {
    if (m_watched) m_watched->removeEventFilter(const_cast<TPushedRows*>(this));
    m_watched = handle;
    handle->installEventFilter(const_cast<TPushedRows*>(this));
  }
  return false;
}

void TPushedRows::proc_Request() { TFrameClock::instance().request(this); }

void TPushedRows::proc_Work() {
  m_asked = false;
  if (!func_Pending()) return;
  if (!func_Shown()) {
    m_behind = true;  // caught up when shown
    return;
  }
  if (m_leastMs > 0 && m_lastWork.isValid() && m_lastWork.elapsed() < m_leastMs) {
    TFrameClock::instance().later(this);  // a frame after the interval
    return;
  }
  m_lastWork.start();
  // A shown window writes every row a frame noted, however many; only a
  // catch-up may be worth less than the whole list.
  const bool whole =
      m_whole || (std::exchange(m_behind, false) && m_grid && m_refill &&
                  m_ids.size() > std::max(catchUpMinimum, m_grid->dataRowCount() / catchUpShare));
  const QList<qint32> ids = std::exchange(m_ids, {});
  m_noted.clear();
  m_whole = false;
  if (m_readAhead) m_taken = m_readAhead->func_Take();
  struct TEndTaken {
    TReadAhead::TTaken& taken;
    ~TEndTaken() { taken = {}; }
  } endTaken{m_taken};
  if (whole && m_refill)
    m_refill();
  else if (m_rows && !ids.isEmpty())
    m_rows(ids);
}

bool TPushedRows::eventFilter(QObject* watched, QEvent* event) {
  const bool shown = (watched == m_window && event->type() == QEvent::Show) ||
                     (watched == m_watched && event->type() == QEvent::Expose);
  if (shown && func_Pending()) proc_Request();
  return QObject::eventFilter(watched, event);
}

QHash<qint32, int> func_RecordsByNo(const MemTable& table) {
  QHash<qint32, int> records;
  const int field = table.fieldIndex(QStringLiteral("no"));
  if (field < 0) return records;
  records.reserve(table.recordCount());
  for (int r = 0; r < table.recordCount(); ++r) records.insert(qint32(table.cell(r, field).asInteger()), r);
  return records;
}

int func_RowForNewRecord(ColumnGrid& grid, int noCol) {
  const int first = grid.firstDataRow();
  if (first < grid.footerStart() && noCol >= 0 && func_TextToInt(grid.cells(noCol, first)) < 1) return first;
  grid.addRow();
  return grid.footerStart() - 1;
}

namespace DisplayFrame {

int func_FrameMs() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  const double rate = screen ? screen->refreshRate() : 0;
  return rate >= 20 ? int(std::lround(1000.0 / rate)) : 16;
}

bool func_Pending() { return TFrameClock::instance().pending(); }

void proc_RunNow() { TFrameClock::instance().run(); }

void proc_SetAfterFrame(std::function<void()> listener) { TFrameClock::instance().setAfterFrame(std::move(listener)); }

std::unique_ptr<MemTable> func_Select(const TDbStatement& statement) {
  return TFrameClock::instance().select(statement, nullptr);
}

}  // namespace DisplayFrame
