#pragma once
// The ribbon of a window: named pages (tabs), each holding named toolbars of
// command buttons from left to right, and other controls a page hosts. Every
// page, toolbar and button carries its name as objectName and can be hidden by
// it; a hidden page loses its tab.
//
//   pager->addPage("AdvPage1", "주 문");
//   pager->addToolBar("AdvPage1", "tb_order");
//   connect(pager->addButton("tb_order", "btn_mapView", "지도관제"), &QToolButton::clicked, ...);
//   pager->setItemVisible("tb_company_setting", false);

#include <QFrame>
#include <QHash>
#include <QTabWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// A group of buttons on a ribbon page, with an optional caption below.
class RibbonToolBar : public QFrame {
  Q_OBJECT

 public:
  RibbonToolBar(const QString& name, const QString& caption, QWidget* parent = nullptr);

  QToolButton* addButton(const QString& name, const QString& caption);
  QString caption() const;
  void setCaption(const QString& caption);

 private:
  QHBoxLayout* m_buttons;
  QLabel* m_caption;
};

class RibbonPager : public QTabWidget {
  Q_OBJECT

 public:
  static constexpr int buttonMinWidth = 64;
  static constexpr int buttonHeight = 54;

  explicit RibbonPager(QWidget* parent = nullptr);

  // Appends a page; its name must be new.
  QWidget* addPage(const QString& name, const QString& caption);
  // Appends a toolbar to a page; nullptr when the page does not exist.
  RibbonToolBar* addToolBar(const QString& pageName, const QString& name, const QString& caption = QString());
  // Appends a button to a toolbar; nullptr when the toolbar does not exist.
  QToolButton* addButton(const QString& toolBarName, const QString& name, const QString& caption);
  // Places a control on a page after its toolbars (stretch > 0: it takes the
  // free width). False when the page does not exist.
  bool addPageWidget(const QString& pageName, QWidget* widget, int stretch = 0);

  QWidget* page(const QString& name) const;
  RibbonToolBar* toolBar(const QString& name) const;
  QToolButton* button(const QString& name) const;

  // Shows or hides a page, toolbar or button by name; false for an unknown name.
  bool setItemVisible(const QString& name, bool visible);
  // A page whose tab shows, or a toolbar or button not hidden (whether or not
  // the window is on screen); false for an unknown name.
  bool isItemVisible(const QString& name) const;

  // The active page by its place among all pages, hidden ones counted.
  void setActivePage(int index);
  int activePage() const { return currentIndex(); }

 private:
  QHash<QString, QWidget*> m_pages;
  QHash<QString, RibbonToolBar*> m_toolBars;
  QHash<QString, QToolButton*> m_buttons;
};
