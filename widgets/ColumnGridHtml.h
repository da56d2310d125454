#pragma once
// The small markup the windows put into grid cells: <p align=...>,
// <font color=... bgcolor=... size=... face=...>, <img src="idx:N"> from the
// grid's image list and <br>. A text without any of these tags is plain text;
// any other tag is shown as it is written. Inside markup the entities &amp;
// &lt; &gt; &quot; &#N; are decoded, so text from the server is put into markup
// through QString::toHtmlEscaped().

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

struct THtmlRun {
  enum Kind { Text, Image, Break };
  Kind kind = Text;
  QString text;        // Text: the decoded text
  int image = -1;      // Image: index into the image list
  qreal pointSize = 0; // 0: the cell's font size
  QString face;        // empty: the cell's font
  QColor color;        // invalid: the cell's font colour
  QColor background;   // invalid: none (a badge otherwise)
};

struct THtmlCell {
  bool html = false;    // false: show the text as it is
  int alignment = -1;   // from <p align>: 0 left, 1 right, 2 centre; -1 the column's
  QList<THtmlRun> runs;

  // The shown text without markup (images left out).
  QString plainText() const;
};

// Parses one cell text. Plain text (no known tag) gives html == false and one
// run holding the text unchanged.
THtmlCell func_ParseCellHtml(const QString& text);

// Outside text for a cell that may hold markup: unchanged when the grid
// would show it as written anyway, else escaped inside a plain paragraph, so
// it shows as written either way.
QString func_CellPlainText(const QString& text);

// The text a reader of a markup cell reads: its text runs, images left out
// and without the one-character spacer in font size 1 that stands beside an
// image in the shared-rider mark; a line break is "\n". Plain text comes back
// unchanged.
QString func_CellShownText(const QString& cell);

// A colour attribute: "#RRGGBB", a colour name ("red") or a "cl" name ("clRed").
QColor func_HtmlColor(const QString& value);

// Draws a parsed cell into rect (already inset), vertically centred, aligned by
// the paragraph alignment or the given column alignment (0 left, 1 right, 2 centre).
void proc_PaintCellHtml(QPainter* painter, const QRect& rect, const THtmlCell& cell,
                        const QFont& font, const QColor& fontColor, int columnAlignment,
                        const QList<QPixmap>& images);
