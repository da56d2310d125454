#pragma once
// Collapsible side panels: a strip of tabs, one per tool panel, beside the
// open panel. A tab click opens its panel at the panel's open width; a click
// on the open panel's tab rolls it in to the strip. A panel pinned with its
// pin button stays open; an unpinned one rolls in when the pointer leaves.
// The pin reports the user's lock and unlock; its hint tells what a click
// does (lock hint while unpinned, unlock hint while pinned). The open panel
// is widened or narrowed by dragging its inner edge.

#include <QList>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

class QBoxLayout;
class QLabel;
class ToolPanelTab;

// One tool panel: a caption row with the pin, and the host of its content.
class ToolPanel : public QWidget {
  Q_OBJECT

 public:
  ToolPanel(const QString& name, const QString& caption, QWidget* parent = nullptr);

  QString caption() const { return m_caption; }
  void setCaption(const QString& caption);
  // Width when open, in pixels.
  int openWidth() const { return m_openWidth; }
  void setOpenWidth(int width);
  // Whether dragging the inner edge changes the open width (true by default).
  bool isResizable() const { return m_resizable; }
  void setResizable(bool resizable) { m_resizable = resizable; }

  // Pinned; setting it from code sends no signal.
  bool isLocked() const { return m_locked; }
  void setLocked(bool locked);
  QString lockHint() const { return m_lockHint; }
  void setLockHint(const QString& hint);
  QString unlockHint() const { return m_unlockHint; }
  void setUnlockHint(const QString& hint);

  // Where the panel's content goes (a layout-less widget gets one on demand).
  QWidget* host() const { return m_host; }
  QToolButton* pinButton() const { return m_pin; }

 signals:
  // The user pinned or unpinned the panel.
  void locked();
  void unlocked();
  void captionChanged(const QString& caption);
  void openWidthChanged(int width);

 private:
  void updatePin();

  QString m_caption;
  QString m_lockHint;
  QString m_unlockHint;
  int m_openWidth = 250;
  bool m_resizable = true;
  bool m_locked = false;
  QLabel* m_captionLabel;
  QToolButton* m_pin;
  QWidget* m_host;
};

// A tab of the strip: its caption written top to bottom.
class ToolPanelTabButton : public QToolButton {
  Q_OBJECT

 public:
  explicit ToolPanelTabButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ToolPanelTab : public QWidget {
  Q_OBJECT

 public:
  enum class TSide { Left, Right };  // the side of the window the strip stands on

  explicit ToolPanelTab(QWidget* parent = nullptr, TSide side = TSide::Right);

  // Appends a panel, with its tab; the first one becomes the active panel.
  ToolPanel* addPanel(const QString& name, const QString& caption);
  QList<ToolPanel*> panels() const { return m_panels; }
  ToolPanel* panel(const QString& name) const;
  ToolPanelTabButton* tabOf(const ToolPanel* panel) const;

  ToolPanel* activePanel() const;
  // Makes the panel the active one and opens it.
  void openPanel(ToolPanel* panel);
  // Only the strip shows.
  bool isRolled() const { return m_rolled; }
  void setRolled(bool rolled);
  // Width of the strip of tabs; 0 (the default) fits the captions.
  void setTabWidth(int width);

  // Delay before an unpinned panel rolls in once the pointer has left.
  static constexpr int rollInDelayMs = 400;
  static constexpr int minOpenWidth = 40;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tabClicked(ToolPanel* panel);
  void layoutPanels();

  TSide m_side;
  QList<ToolPanel*> m_panels;
  QList<ToolPanelTabButton*> m_tabs;
  int m_active = -1;
  bool m_rolled = false;
  int m_tabWidth = 0;
  QWidget* m_strip;
  QBoxLayout* m_stripLayout;
  QWidget* m_area;
  QWidget* m_grip;
  QTimer m_rollIn;
  int m_dragStartX = 0;
  int m_dragStartWidth = 0;
};
