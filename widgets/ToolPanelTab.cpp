/*
 * Builds a side bar from a strip of tabs, an area holding the panels and a grip for resizing. Tab
 * clicks, the roll-in timer and width changes alter the active panel, the rolled state or a width,
 * and then layoutPanels derives visibility, check marks and sizes from them. Panels and tabs sit
 * in two parallel lists, so one index serves both. A panel knows nothing of the bar around it and
 * reports caption and width changes by signal.
 */
#include "widgets/ToolPanelTab.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

// ---------------------------------------------------------------------------
// ToolPanel

ToolPanel::ToolPanel(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QWidget(this);
  header->setObjectName(name + QStringLiteral("_header"));
  header->setAutoFillBackground(true);
  header->setStyleSheet(QStringLiteral("background: #dfe6f0;"));
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(4, 2, 2, 2);
  m_captionLabel = new QLabel(caption, header);
  m_pin = new QToolButton(header);
  m_pin->setObjectName(name + QStringLiteral("_pin"));
  m_pin->setCheckable(true);
  m_pin->setAutoRaise(true);
  m_pin->setFocusPolicy(Qt::NoFocus);
  headerLayout->addWidget(m_captionLabel, 1);
  headerLayout->addWidget(m_pin);
  layout->addWidget(header);

  m_host = new QWidget(this);
  m_host->setObjectName(name + QStringLiteral("_host"));
  m_host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(m_host, 1);

  // clicked follows a click but not setChecked, which is why setLocked changes the pin without
  // emitting locked or unlocked.
  connect(m_pin, &QToolButton::clicked, this, [this](bool checked) {
    m_locked = checked;
    updatePin();
    if (checked) emit locked();
    else emit unlocked();
  });
  updatePin();
}

void ToolPanel::setCaption(const QString& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  m_captionLabel->setText(caption);
  emit captionChanged(caption);
}

void ToolPanel::setOpenWidth(int width) {
  width = std::max(0, width);
  // An unchanged width ends here, so the bar is not laid out again for nothing.
  if (width == m_openWidth) return;
  m_openWidth = width;
  emit openWidthChanged(width);
}

void ToolPanel::setLocked(bool locked) {
  m_locked = locked;
  updatePin();
}

void ToolPanel::setLockHint(const QString& hint) {
  m_lockHint = hint;
  updatePin();
}

void ToolPanel::setUnlockHint(const QString& hint) {
  m_unlockHint = hint;
  updatePin();
}

void ToolPanel::updatePin() {
  // Keeps setChecked from emitting toggled while the button is brought in line with m_locked.
  const QSignalBlocker blocker(m_pin);
  m_pin->setChecked(m_locked);
  // A pin: upright when pinned, tilted when loose.
  m_pin->setText(m_locked ? QStringLiteral("\u25BC") : QStringLiteral("\u25C0"));
  m_pin->setToolTip(m_locked ? m_unlockHint : m_lockHint);
}

// ---------------------------------------------------------------------------
// ToolPanelTabButton

ToolPanelTabButton::ToolPanelTabButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QSize ToolPanelTabButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // Height and width are swapped because the text runs downwards: a font 16 high and a caption 60
  // wide give a tab 26 wide and 80 high.
  return QSize(metrics.height() + 10, metrics.horizontalAdvance(text()) + 20);
}

void ToolPanelTabButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // Drawn as a button lying on its side, then turned a quarter clockwise.
  option.rect = QRect(0, 0, height(), width());
  painter.rotate(90);
  // After the turn, a point (x, y) of the lying button lands at (width - y, x). On a tab of 26 by
  // 80 its top left corner goes to (26, 0) and its bottom right corner to (0, 80), so it fills the
  // tab exactly.
  painter.translate(0, -width());
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// ---------------------------------------------------------------------------
// ToolPanelTab

ToolPanelTab::ToolPanelTab(QWidget* parent, TSide side) : QWidget(parent), m_side(side) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_strip = new QWidget(this);
  m_strip->setObjectName(QStringLiteral("strip"));
  m_strip->setAutoFillBackground(true);
  m_stripLayout = new QVBoxLayout(m_strip);
  m_stripLayout->setContentsMargins(1, 2, 1, 2);
  m_stripLayout->setSpacing(2);
  // The stretch stays last and pushes the tabs to the top; addPanel inserts each new tab just
  // before it.
  m_stripLayout->addStretch(1);

  m_area = new QWidget(this);
  m_area->setObjectName(QStringLiteral("area"));
  auto* areaLayout = new QVBoxLayout(m_area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  areaLayout->setSpacing(0);

  m_grip = new QWidget(this);
  m_grip->setObjectName(QStringLiteral("grip"));
  m_grip->setFixedWidth(4);
  m_grip->setCursor(Qt::SplitHCursor);
  m_grip->installEventFilter(this);

  // The strip goes to the outer edge and the grip to the inner one, so the order is mirrored
  // between the sides.
  if (m_side == TSide::Right) {
    layout->addWidget(m_grip);
    layout->addWidget(m_area);
    layout->addWidget(m_strip);
  } else {
    layout->addWidget(m_strip);
    layout->addWidget(m_area);
    layout->addWidget(m_grip);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  m_rollIn.setSingleShot(true);
  m_rollIn.setInterval(rollInDelayMs);
  connect(&m_rollIn, &QTimer::timeout, this, [this] {
    const ToolPanel* open = activePanel();
    // Checked again when the delay ends, since the panel may have been pinned or the pointer may
    // have come back meanwhile.
    if (open && !open->isLocked() && !underMouse()) setRolled(true);
  });
  layoutPanels();
}

ToolPanel* ToolPanelTab::addPanel(const QString& name, const QString& caption) {
  auto* panel = new ToolPanel(name, caption, m_area);
  m_area->layout()->addWidget(panel);
  auto* tab = new ToolPanelTabButton(m_strip);
  tab->setObjectName(name + QStringLiteral("_tab"));
  tab->setText(caption);
  m_stripLayout->insertWidget(m_stripLayout->count() - 1, tab);
  // Panel and tab must be appended together: tabOf and layoutPanels pair them by index.
  m_panels.append(panel);
  m_tabs.append(tab);
  connect(tab, &QToolButton::clicked, this, [this, panel] { tabClicked(panel); });
  connect(panel, &ToolPanel::captionChanged, tab, [tab](const QString& text) {
    tab->setText(text);
    tab->updateGeometry();
  });
  // Dragging the grip takes effect through this connection, as does setOpenWidth called from code.
  connect(panel, &ToolPanel::openWidthChanged, this, [this] { layoutPanels(); });
  if (m_active < 0) m_active = 0;
  layoutPanels();
  return panel;
}

ToolPanel* ToolPanelTab::panel(const QString& name) const {
  for (ToolPanel* p : m_panels)
    if (p->objectName() == name) return p;
  return nullptr;
}

ToolPanelTabButton* ToolPanelTab::tabOf(const ToolPanel* panel) const {
  // The cast serves only the lookup in a list of non-const pointers; the panel is not changed.
  const auto index = m_panels.indexOf(const_cast<ToolPanel*>(panel));
  return index < 0 ? nullptr : m_tabs.at(index);
}

// The active panel is remembered while rolled in, so callers that want the visible one must check
// m_rolled too.
ToolPanel* ToolPanelTab::activePanel() const { return m_active < 0 ? nullptr : m_panels.at(m_active); }

void ToolPanelTab::openPanel(ToolPanel* panel) {
  const auto index = m_panels.indexOf(panel);
  // A panel that is not in this bar is ignored.
  if (index < 0) return;
  m_active = int(index);
  m_rolled = false;
  layoutPanels();
}

void ToolPanelTab::setRolled(bool rolled) {
  if (rolled == m_rolled) return;
  m_rolled = rolled;
  layoutPanels();
}

void ToolPanelTab::setTabWidth(int width) {
  m_tabWidth = std::max(0, width);
  layoutPanels();
}

void ToolPanelTab::tabClicked(ToolPanel* panel) {
  if (panel == activePanel() && !m_rolled) {
    if (!panel->isLocked()) setRolled(true);
    // The click has already toggled the checkable tab. For a pinned panel nothing else changes, so
    // without this call its tab would look closed while the panel stays open.
    layoutPanels();  // the tab's check mark follows the state
    return;
  }
  openPanel(panel);
}

// Brings the widgets in line with m_active, m_rolled and the widths, so it must run after a change
// to any of them. With a strip of 24, an open width of 250 and the grip's 4, the bar is 278 wide;
// rolled in, it is 24.
void ToolPanelTab::layoutPanels() {
  const ToolPanel* open = m_rolled ? nullptr : activePanel();
  for (int i = 0; i < m_panels.size(); ++i) {
    m_panels.at(i)->setVisible(m_panels.at(i) == open);
    m_tabs.at(i)->setChecked(m_panels.at(i) == open);
  }
  m_area->setVisible(open != nullptr);
  m_grip->setVisible(open != nullptr);
  if (open) m_area->setFixedWidth(open->openWidth());
  if (open) m_grip->setCursor(open->isResizable() ? Qt::SplitHCursor : Qt::ArrowCursor);
  const int stripWidth = m_tabWidth > 0 ? m_tabWidth : m_strip->sizeHint().width();
  m_strip->setFixedWidth(stripWidth);
  setFixedWidth(stripWidth + (open ? open->openWidth() + m_grip->width() : 0));
}

void ToolPanelTab::enterEvent(QEnterEvent* event) {
  m_rollIn.stop();
  QWidget::enterEvent(event);
}

void ToolPanelTab::leaveEvent(QEvent* event) {
  const ToolPanel* open = activePanel();
  // Starts the delay only for an open, unpinned panel; enterEvent cancels it if the pointer
  // returns in time.
  if (open && !m_rolled && !open->isLocked()) m_rollIn.start();
  QWidget::leaveEvent(event);
}

bool ToolPanelTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_grip) return QWidget::eventFilter(watched, event);
  ToolPanel* open = m_rolled ? nullptr : activePanel();
  // Without an open, resizable panel the grip's events pass on unhandled.
  if (!open || !open->isResizable()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Screen coordinates are needed because the grip itself may move as the panel's width
      // changes, which would shift positions measured from it.
      m_dragStartX = int(mouse->globalPosition().x());
      m_dragStartWidth = open->openWidth();
      return true;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) return false;
      const int moved = int(mouse->globalPosition().x()) - m_dragStartX;
      // Widening means dragging left on the right side and right on the left side. From a width of
      // 250, a drag from x 1000 to 970 gives 280 on the right and 220 on the left. The width is
      // counted from the start of the drag, so rounding and the lower bound do not add up from
      // move to move.
      const int width = m_dragStartWidth + (m_side == TSide::Right ? -moved : moved);
      open->setOpenWidth(std::max(minOpenWidth, width));
      return true;
    }
    default:
      return false;
  }
}
