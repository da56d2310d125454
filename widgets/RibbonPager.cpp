/*
 * Builds a ribbon from a tab widget: pages hold groups, and groups hold text buttons. Pages,
 * groups and buttons are each kept in a map by name, so a page must exist before its groups and a
 * group before its buttons; otherwise the add call returns null. The visibility methods look a
 * name up among pages first, then groups, then buttons.
 */
#include "widgets/RibbonPager.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QHBoxLayout* pageLayout(QWidget* page) { return qobject_cast<QHBoxLayout*>(page->layout()); }

// Inserts before the page's closing stretch.
void insertOnPage(QWidget* page, QWidget* widget, int stretch) {
  QHBoxLayout* layout = pageLayout(page);
  // The last layout item is the stretch put in by addPage, so count() - 1 is its index: with two
  // groups in place the count is 3 and a new one goes in at 2, right after them.
  layout->insertWidget(layout->count() - 1, widget, stretch);
}

}  // namespace

RibbonToolBar::RibbonToolBar(const QString& name, const QString& caption, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 2, 0, 0);
  outer->setSpacing(4);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  m_buttons = new QHBoxLayout;
  m_buttons->setSpacing(2);
  column->addLayout(m_buttons);
  // Takes the spare height, so the buttons stay at the top and the caption at the bottom.
  column->addStretch(1);
  m_caption = new QLabel(caption, this);
  m_caption->setAlignment(Qt::AlignCenter);
  m_caption->setVisible(!caption.isEmpty());
  column->addWidget(m_caption);
  outer->addLayout(column);
  // The line that parts this group from the next one.
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  outer->addWidget(line);
}

QToolButton* RibbonToolBar::addButton(const QString& name, const QString& caption) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setMinimumSize(RibbonPager::buttonMinWidth, RibbonPager::buttonHeight);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_buttons->addWidget(button);
  return button;
}

QString RibbonToolBar::caption() const { return m_caption->text(); }

void RibbonToolBar::setCaption(const QString& caption) {
  m_caption->setText(caption);
  m_caption->setVisible(!caption.isEmpty());
}

RibbonPager::RibbonPager(QWidget* parent) : QTabWidget(parent) {
  setDocumentMode(true);
  setUsesScrollButtons(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget* RibbonPager::addPage(const QString& name, const QString& caption) {
  // A known name returns the existing page, its caption unchanged.
  if (m_pages.contains(name)) return m_pages.value(name);
  auto* page = new QWidget(this);
  page->setObjectName(name);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  layout->addStretch(0);
  addTab(page, caption);
  m_pages.insert(name, page);
  return page;
}

RibbonToolBar* RibbonPager::addToolBar(const QString& pageName, const QString& name, const QString& caption) {
  QWidget* host = page(pageName);
  // Covers two cases: a known name gives the existing group, even one on another page, and a new
  // name for an unknown page gives null.
  if (!host || m_toolBars.contains(name)) return m_toolBars.value(name);
  auto* toolBar = new RibbonToolBar(name, caption, host);
  insertOnPage(host, toolBar, 0);
  m_toolBars.insert(name, toolBar);
  return toolBar;
}

QToolButton* RibbonPager::addButton(const QString& toolBarName, const QString& name, const QString& caption) {
  RibbonToolBar* bar = toolBar(toolBarName);
  // Button names are unique across all groups, as they share one map.
  if (!bar || m_buttons.contains(name)) return m_buttons.value(name);
  QToolButton* created = bar->addButton(name, caption);
  m_buttons.insert(name, created);
  return created;
}

// The widget enters none of the name maps, so setItemVisible does not reach it through its name.
bool RibbonPager::addPageWidget(const QString& pageName, QWidget* widget, int stretch) {
  QWidget* host = page(pageName);
  if (!host || !widget) return false;
  widget->setParent(host);
  insertOnPage(host, widget, stretch);
  return true;
}

QWidget* RibbonPager::page(const QString& name) const { return m_pages.value(name); }
RibbonToolBar* RibbonPager::toolBar(const QString& name) const { return m_toolBars.value(name); }
QToolButton* RibbonPager::button(const QString& name) const { return m_buttons.value(name); }

bool RibbonPager::setItemVisible(const QString& name, bool visible) {
  if (QWidget* p = page(name)) {
    // The tab is hidden, not the page widget, whose visibility QTabWidget itself switches with the
    // current page.
    setTabVisible(indexOf(p), visible);
    return true;
  }
  QWidget* item = toolBar(name);
  if (!item) item = button(name);
  if (!item) return false;
  item->setVisible(visible);
  return true;
}

bool RibbonPager::isItemVisible(const QString& name) const {
  if (QWidget* p = page(name)) return isTabVisible(indexOf(p));
  const QWidget* item = toolBar(name);
  if (!item) item = button(name);
  // isHidden tells whether the item itself was hidden; isVisible would also be false for an item
  // on a page that is not in front.
  return item && !item->isHidden();
}

void RibbonPager::setActivePage(int index) {
  // An index out of range is ignored; hidden tabs keep their index and are counted too.
  if (index >= 0 && index < count()) setCurrentIndex(index);
}
