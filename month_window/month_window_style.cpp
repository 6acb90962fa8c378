/*
 * Draws the month window's grid lines, header sections and line-edit fields through one proxy
 * style shared by every month window. The Apply functions set palette colours, mark line edits
 * with a dynamic property and install the shared style on the widget. The draw, metric and hint
 * overrides then act only on marked widgets, header sections and the grid colour, and pass
 * everything else to the wrapped platform style. A marked edit's frame is painted together with
 * its panel, so its separate frame primitive is skipped.
 */
#include "month_window/month_window_style.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>

namespace ctimer::ui {

namespace {

// Grid and header divider colour, also handed to the table as its grid-line hint.
const QColor kGridLine(190, 198, 214);
const QColor kHeaderBackground(229, 234, 245);
const QColor kInputFrame(160, 170, 190);

// Marks the widgets whose line-edit panel this style draws; others (the
// table's cell editors) keep the platform's.
const char* const kFlatField = "ctimerFlatField";

// Lines of one logical pixel, which grow with the screen's scale as the
// rest of the window does (a cosmetic pen would stay one device pixel).
void FrameRect(QPainter* painter, const QRect& r, const QColor& colour) {
  // Four one-unit strips on the rect's own edges, all inside r: a 10 by 4 rect at the origin
  // covers columns 0 to 9 and rows 0 to 3, with its right edge at column 9.
  painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
  painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
  painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

}  // namespace

// The base is a fresh instance of the application's current style, made by name, so the proxy owns
// its base instead of taking over the application's style object.
MonthWindowStyle::MonthWindowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

MonthWindowStyle* MonthWindowStyle::Shared() {
  // Made on the first call only; parenting it to the application deletes it when the application
  // goes.
  static MonthWindowStyle* style = [] {
    auto* made = new MonthWindowStyle;
    made->setParent(qApp);
    return made;
  }();
  return style;
}

void MonthWindowStyle::ApplyToTable(QTableView* table) {
  QPalette palette = table->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  table->setPalette(palette);
  // The header is a widget of its own and keeps the platform look unless it gets the style too.
  table->setStyle(Shared());
  QHeaderView* header = table->horizontalHeader();
  QPalette headerPalette = header->palette();
  headerPalette.setColor(QPalette::ButtonText, Qt::black);
  header->setPalette(headerPalette);
  header->setStyle(Shared());
}

void MonthWindowStyle::ApplyToFigure(QLineEdit* field, const QColor& background, const QColor& text) {
  // With no frame, QLineEdit reports a line width of 0, so drawPrimitive fills the panel and draws
  // no frame.
  field->setFrame(false);
  QPalette palette = field->palette();
  // All three colour groups get the same colours, so a figure looks the same when disabled or in
  // an inactive window.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, background);
    palette.setColor(group, QPalette::Text, text);
  }
  field->setPalette(palette);
  // The mark is what makes drawPrimitive and pixelMetric treat this field as flat.
  field->setProperty(kFlatField, true);
  field->setStyle(Shared());
}

void MonthWindowStyle::ApplyToInput(QLineEdit* field) {
  field->setFrame(true);
  // One pixel of frame and one of room on either side.
  field->setTextMargins(1, 0, 1, 0);
  QPalette palette = field->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, Qt::white);
    palette.setColor(group, QPalette::Text, Qt::black);
  }
  // Only the Disabled group turns grey; Active and Inactive stay black on white.
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  field->setPalette(palette);
  field->setProperty(kFlatField, true);
  field->setStyle(Shared());
}

void MonthWindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  // An unmarked widget, or a call with no widget, gets the platform drawing.
  const bool flat = widget && widget->property(kFlatField).toBool();
  if (flat && element == PE_PanelLineEdit) {
    painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // The frame is drawn only when the edit reports a line width: an input has one (1 from
    // pixelMetric), a figure has 0.
    if (frame && frame->lineWidth > 0) FrameRect(painter, option->rect, kInputFrame);
    return;
  }
  if (flat && element == PE_FrameLineEdit) return;  // drawn with the panel
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MonthWindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  // Every header section becomes a flat fill with a grid line on its right and bottom edges; the
  // section label is a separate control element and is left to the base style.
  if (element == CE_HeaderSection) {
    const QRect r = option->rect;
    painter->fillRect(r, kHeaderBackground);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), kGridLine);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kGridLine);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

int MonthWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Marked fields get a one-unit frame width, which QLineEdit also passes back as the line width
  // that drawPrimitive tests.
  if (widget && widget->property(kFlatField).toBool() && metric == PM_DefaultFrameWidth) return 1;
  // Room of 2 around header section texts.
  if (metric == PM_HeaderMargin) return 2;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int MonthWindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  // The hint returns an int, so the grid colour goes back as its ARGB value.
  if (hint == SH_Table_GridLineColor) return static_cast<int>(kGridLine.rgba());
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace ctimer::ui
