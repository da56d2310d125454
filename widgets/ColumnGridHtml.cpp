/*
 * Turns the markup in a cell text into a flat list of text, image and break runs, and paints that
 * list or reads it back as text. The parser walks the text once: a known tag ends the run
 * collected so far and changes the style or the cell, and everything else is collected as text.
 * Runs carry their finished style, so the painter needs no knowledge of tags. The text functions
 * at the end use the same parser and so agree with the painter on what counts as markup.
 */
#include "widgets/ColumnGridHtml.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

namespace {

struct TTag {
  bool closing = false;
  QString name;  // lower case
  QList<QPair<QString, QString>> attributes;  // names lower case
  int end = -1;  // index just past '>'
};

bool isKnownTag(const QString& name) {
  return name == QLatin1String("p") || name == QLatin1String("font") ||
         name == QLatin1String("img") || name == QLatin1String("br");
}

// Reads the tag starting at text[pos] == '<'; false when it is not a tag of ours.
bool readTag(const QString& text, int pos, TTag& tag) {
  const int close = text.indexOf(QLatin1Char('>'), pos + 1);
  if (close < 0) return false;
  int i = pos + 1;
  if (i < close && text[i] == QLatin1Char('/')) {
    tag.closing = true;
    ++i;
  }
  const int nameStart = i;
  while (i < close && text[i].isLetter()) ++i;
  // The name is letters alone: "<p1>" reads as "p" and is then turned down because a digit
  // follows, while "<pre>" is no known name.
  tag.name = text.mid(nameStart, i - nameStart).toLower();
  if (!isKnownTag(tag.name)) return false;
  // After the name: blanks, attributes, an optional '/'.
  if (i < close && !text[i].isSpace() && text[i] != QLatin1Char('/')) return false;
  // Each round takes at least one character, part of a name or a lone '=', so the loop also ends
  // for malformed attributes.
  while (i < close) {
    while (i < close && (text[i].isSpace() || text[i] == QLatin1Char('/'))) ++i;
    if (i >= close) break;
    const int an = i;
    while (i < close && !text[i].isSpace() && text[i] != QLatin1Char('=') &&
           text[i] != QLatin1Char('/'))
      ++i;
    QString attr = text.mid(an, i - an).toLower();
    while (i < close && text[i].isSpace()) ++i;
    QString value;
    if (i < close && text[i] == QLatin1Char('=')) {
      ++i;
      while (i < close && text[i].isSpace()) ++i;
      if (i < close && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        const QChar q = text[i];
        const int vs = ++i;
        while (i < close && text[i] != q) ++i;
        value = text.mid(vs, i - vs);
        if (i < close) ++i;
      } else {
        const int vs = i;
        while (i < close && !text[i].isSpace()) ++i;
        value = text.mid(vs, i - vs);
      }
    }
    // A value with no name before its '=' has been read past but is dropped.
    if (!attr.isEmpty()) tag.attributes.append({attr, value});
  }
  tag.end = close + 1;
  return true;
}

// The first of repeated attributes wins. A missing one and an empty one both give an empty text,
// which is why the font tag asks hasAttribute first.
QString attribute(const TTag& tag, const char* name) {
  for (const auto& a : tag.attributes)
    if (a.first == QLatin1String(name)) return a.second;
  return {};
}

bool hasAttribute(const TTag& tag, const char* name) {
  for (const auto& a : tag.attributes)
    if (a.first == QLatin1String(name)) return true;
  return false;
}

// Decodes in a single pass and does not read its own output again: "&amp;lt;" gives "&lt;", not
// "<". Names are matched in lower case, and an entity that is unknown or unreadable stays as
// written.
QString decodeEntities(const QString& s) {
  if (!s.contains(QLatin1Char('&'))) return s;
  QString out;
  out.reserve(s.size());
  int i = 0;
  while (i < s.size()) {
    if (s[i] == QLatin1Char('&')) {
      const int semi = s.indexOf(QLatin1Char(';'), i + 1);
      // The limit keeps a stray '&' from pairing with a distant ';'. The highest code point still
      // fits: in "&#x10FFFF;" the ';' stands 9 places after the '&'.
      if (semi > i && semi - i <= 10) {
        const QString name = s.mid(i + 1, semi - i - 1);
        QString rep;
        if (name == QLatin1String("amp")) rep = QStringLiteral("&");
        else if (name == QLatin1String("lt")) rep = QStringLiteral("<");
        else if (name == QLatin1String("gt")) rep = QStringLiteral(">");
        else if (name == QLatin1String("quot")) rep = QStringLiteral("\"");
        else if (name == QLatin1String("apos")) rep = QStringLiteral("'");
        else if (name == QLatin1String("nbsp")) rep = QString(QChar(0x00A0));
        else if (name.startsWith(QLatin1Char('#'))) {
          bool ok = false;
          const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                ? name.mid(2).toUInt(&ok, 16)
                                : name.mid(1).toUInt(&ok, 10);
          if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            rep = QString::fromUcs4(&c, 1);
          }
        }
        if (!rep.isEmpty()) {
          out += rep;
          i = semi + 1;
          continue;
        }
      }
    }
    out += s[i];
    ++i;
  }
  return out;
}

int alignmentCode(const QString& value) {
  const QString v = value.trimmed().toLower();
  if (v == QLatin1String("left")) return 0;
  if (v == QLatin1String("right")) return 1;
  if (v == QLatin1String("center") || v == QLatin1String("centre")) return 2;
  return -1;
}

struct TStyle {
  qreal pointSize = 0;
  QString face;
  QColor color;
  QColor background;
};

}  // namespace

QString THtmlCell::plainText() const {
  QString out;
  for (const auto& r : runs) {
    if (r.kind == THtmlRun::Text) out += r.text;
    else if (r.kind == THtmlRun::Break) out += QLatin1Char('\n');
  }
  return out;
}

// Tries the text as a name or "#" colour, then once more with '#' in front, so "FF0000" works too.
// The "cl" prefix goes only before a capital: "clRed" becomes "red". Unreadable text gives an
// invalid colour, which a run takes as not set.
QColor func_HtmlColor(const QString& value) {
  QString v = value.trimmed();
  if (v.isEmpty()) return {};
  if (v.startsWith(QLatin1String("cl"), Qt::CaseInsensitive) && v.size() > 2 && v[2].isUpper())
    v = v.mid(2);
  QColor c = QColor::fromString(v.toLower());
  if (!c.isValid() && !v.startsWith(QLatin1Char('#'))) c = QColor::fromString(QLatin1Char('#') + v);
  return c;
}

THtmlCell func_ParseCellHtml(const QString& text) {
  THtmlCell cell;
  if (!text.contains(QLatin1Char('<'))) {
    cell.runs.append(THtmlRun{THtmlRun::Text, text});
    return cell;
  }
  // The bottom entry is the cell's plain style and is never removed, so styles.last() stays valid
  // even with surplus closing font tags.
  QList<TStyle> styles{TStyle{}};
  QString pending;
  bool paragraphOpen = false;
  // Ends the collected text as one run in the current style. It has to run before a tag changes
  // the style, otherwise the text before the tag would take on the style after it.
  auto flush = [&]() {
    if (pending.isEmpty()) return;
    const TStyle& st = styles.last();
    THtmlRun run;
    run.kind = THtmlRun::Text;
    run.text = decodeEntities(pending);
    run.pointSize = st.pointSize;
    run.face = st.face;
    run.color = st.color;
    run.background = st.background;
    cell.runs.append(run);
    pending.clear();
  };
  int i = 0;
  while (i < text.size()) {
    const QChar ch = text[i];
    TTag tag;
    if (ch == QLatin1Char('<') && readTag(text, i, tag)) {
      flush();
      cell.html = true;
      if (tag.name == QLatin1String("p")) {
        if (!tag.closing) {
          // A paragraph after an earlier one starts a new line: "<p>a</p><p>b</p>" gives a, break,
          // b. The closing tag itself adds nothing.
          if (paragraphOpen && !cell.runs.isEmpty())
            cell.runs.append(THtmlRun{THtmlRun::Break});
          paragraphOpen = true;
          // The alignment belongs to the whole cell, so the last paragraph that names one decides.
          const int a = alignmentCode(attribute(tag, "align"));
          if (a >= 0) cell.alignment = a;
        }
      } else if (tag.name == QLatin1String("font")) {
        if (tag.closing) {
          if (styles.size() > 1) styles.removeLast();
        } else {
          // A nested font starts from the outer one. A size that is no positive number keeps the
          // outer size, whereas an unreadable colour drops the outer colour.
          TStyle st = styles.last();
          if (hasAttribute(tag, "size")) {
            bool ok = false;
            const qreal size = attribute(tag, "size").trimmed().toDouble(&ok);
            if (ok && size > 0) st.pointSize = size;
          }
          if (hasAttribute(tag, "face")) st.face = attribute(tag, "face").trimmed();
          if (hasAttribute(tag, "color")) st.color = func_HtmlColor(attribute(tag, "color"));
          if (hasAttribute(tag, "bgcolor")) st.background = func_HtmlColor(attribute(tag, "bgcolor"));
          styles.append(st);
        }
      } else if (tag.name == QLatin1String("br")) {
        if (!tag.closing) cell.runs.append(THtmlRun{THtmlRun::Break});
      } else if (tag.name == QLatin1String("img")) {
        const QString src = attribute(tag, "src").trimmed();
        if (src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) {
          bool ok = false;
          // The index is not compared with the image list here; the painter does that. A negative
          // or unreadable one adds no run.
          const int idx = src.mid(4).trimmed().toInt(&ok);
          if (ok && idx >= 0) {
            THtmlRun run;
            run.kind = THtmlRun::Image;
            run.image = idx;
            cell.runs.append(run);
          }
        }
      }
      i = tag.end;
      continue;
    }
    pending += ch;
    ++i;
  }
  flush();
  // The collected run has had its entities decoded, which must not happen to plain text, so it is
  // replaced by the raw text.
  if (!cell.html) {
    // Only unknown tags: the text is shown as written.
    cell.runs.clear();
    cell.runs.append(THtmlRun{THtmlRun::Text, text});
    cell.alignment = -1;
  }
  return cell;
}

namespace {

struct TLine {
  QList<int> runs;
  qreal width = 0;
  qreal height = 0;
  qreal ascent = 0;
};

QFont runFont(const THtmlRun& run, const QFont& base) {
  QFont f = base;
  if (run.pointSize > 0) f.setPointSizeF(run.pointSize);
  if (!run.face.isEmpty()) f.setFamily(run.face);
  return f;
}

}  // namespace

// Measures first, because centring and alignment need each line's width and the total height
// before anything is drawn. fonts and widths are indexed like cell.runs, so the second pass reuses
// the results of the first.
void proc_PaintCellHtml(QPainter* painter, const QRect& rect, const THtmlCell& cell,
                        const QFont& font, const QColor& fontColor, int columnAlignment,
                        const QList<QPixmap>& images) {
  const int align = cell.alignment >= 0 ? cell.alignment : columnAlignment;
  QList<TLine> lines(1);
  QList<QFont> fonts(cell.runs.size());
  QList<qreal> widths(cell.runs.size(), 0);
  const QFontMetricsF baseFm(font);
  for (int i = 0; i < cell.runs.size(); ++i) {
    const THtmlRun& run = cell.runs[i];
    TLine& line = lines.last();
    if (run.kind == THtmlRun::Break) {
      // An empty line still takes the height of the cell's font, so two breaks in a row leave a
      // blank line.
      if (line.height == 0) {
        line.height = baseFm.height();
        line.ascent = baseFm.ascent();
      }
      lines.append(TLine{});
      continue;
    }
    if (run.kind == THtmlRun::Image) {
      // An index past the image list takes no room and is skipped when drawing.
      const QSizeF size = (run.image < images.size()) ? QSizeF(images[run.image].deviceIndependentSize())
                                                      : QSizeF(0, 0);
      widths[i] = size.width();
      line.height = qMax(line.height, size.height());
      line.ascent = qMax(line.ascent, size.height());
    } else {
      fonts[i] = runFont(run, font);
      const QFontMetricsF fm(fonts[i]);
      widths[i] = fm.horizontalAdvance(run.text);
      line.height = qMax(line.height, fm.height());
      line.ascent = qMax(line.ascent, fm.ascent());
    }
    line.runs.append(i);
    line.width += widths[i];
  }
  qreal total = 0;
  for (auto& line : lines) {
    if (line.height == 0) {
      line.height = baseFm.height();
      line.ascent = baseFm.ascent();
    }
    total += line.height;
  }
  painter->save();
  painter->setClipRect(rect, Qt::IntersectClip);
  // Content taller than the rect is centred too and loses its top and bottom to the clip: two
  // lines of 16 pixels in a height of 20 start 6 above the rect.
  qreal y = rect.top() + (rect.height() - total) / 2.0;
  for (const auto& line : lines) {
    qreal x = rect.left();
    if (align == 1) x = rect.right() + 1 - line.width;
    else if (align == 2) x = rect.left() + (rect.width() - line.width) / 2.0;
    const qreal baseline = y + line.ascent;
    for (int idx : line.runs) {
      const THtmlRun& run = cell.runs[idx];
      if (run.kind == THtmlRun::Image) {
        if (run.image < images.size()) {
          const QPixmap& pm = images[run.image];
          const QSizeF size = pm.deviceIndependentSize();
          painter->drawPixmap(QPointF(x, y + (line.height - size.height()) / 2.0), pm);
        }
      } else {
        const QFontMetricsF fm(fonts[idx]);
        if (run.background.isValid())
          painter->fillRect(QRectF(x, baseline - fm.ascent(), widths[idx], fm.height()), run.background);
        painter->setFont(fonts[idx]);
        painter->setPen(run.color.isValid() ? run.color : fontColor);
        painter->drawText(QPointF(x, baseline), run.text);
      }
      x += widths[idx];
    }
    y += line.height;
  }
  painter->restore();
}

namespace {

bool isImage(const QList<THtmlRun>& runs, qsizetype i) {
  return i >= 0 && i < runs.size() && runs[i].kind == THtmlRun::Image;
}

// The one-character text in font size 1 set beside an image to space it.
bool isImageSpacer(const QList<THtmlRun>& runs, qsizetype i) {
  const THtmlRun& run = runs[i];
  return run.kind == THtmlRun::Text && run.pointSize == 1 && run.text.size() == 1 &&
         (isImage(runs, i - 1) || isImage(runs, i + 1));
}

}  // namespace

QString func_CellShownText(const QString& cell) {
  if (!cell.contains(QLatin1Char('<'))) return cell;
  const THtmlCell parsed = func_ParseCellHtml(cell);
  if (!parsed.html) return cell;
  QString out;
  for (qsizetype i = 0; i < parsed.runs.size(); ++i) {
    const THtmlRun& run = parsed.runs[i];
    if (run.kind == THtmlRun::Break) {
      out += QLatin1Char('\n');
    } else if (run.kind == THtmlRun::Text && !isImageSpacer(parsed.runs, i)) {
      out += run.text;
    }
  }
  return out;
}

// "<br>" becomes "<p>&lt;br&gt;</p>", which parses back to the text "<br>"; "a < b" holds no known
// tag and stays as it is.
QString func_CellPlainText(const QString& text) {
  if (!text.contains(QLatin1Char('<')) || !func_ParseCellHtml(text).html) return text;
  return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
