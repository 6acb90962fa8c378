#pragma once
// The look of a month window's table and figure fields, drawn by a small
// style instead of style sheets: a style sheet gives every widget it
// touches a rule cache of its own and is parsed again for each, which made
// the first month window cost most of the program's start-up memory.
//
// Colours come from the widgets' palettes (Base and Text, and their
// Disabled group); the style adds the flat frames and lines.

#include <QProxyStyle>

class QHeaderView;
class QLineEdit;
class QTableView;

namespace ctimer::ui {

class MonthWindowStyle : public QProxyStyle {
 public:
  // One for all month windows; it lives as long as the application.
  static MonthWindowStyle* Shared();

  // The table: white cells, black text, light blue-grey grid lines and
  // flat header sections.
  static void ApplyToTable(QTableView* table);
  // A figure: no frame, its background and text colour.
  static void ApplyToFigure(QLineEdit* field, const QColor& background, const QColor& text);
  // An input: a one-pixel frame, white (grey while disabled).
  static void ApplyToInput(QLineEdit* field);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

 private:
  MonthWindowStyle();
};

}  // namespace ctimer::ui
