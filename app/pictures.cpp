/*
 * Draws every icon in code with QPainter. Each public function wraps a drawing lambda in a
 * VectorIconEngine, which scales a 32 by 32 design box to the size Qt asks for, so one icon serves
 * every size. The disabled mode reruns the same drawing with each colour passed through Tone,
 * which makes it a light grey. DrawTool combines shared shapes (a dog-eared page, a calendar
 * sheet, a padlock and a shaded disc) for each ToolPicture, and DrawClockFace draws twelve ticks
 * and an hour hand.
 */
#include "app/pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace ctimer::ui {

namespace {

// Paints a picture in a 32 x 32 design box scaled to the requested size;
// the disabled form is the same drawing in grey.
class VectorIconEngine : public QIconEngine {
 public:
  using Draw = std::function<void(QPainter&, bool disabled)>;
  explicit VectorIconEngine(Draw draw) : m_draw(std::move(draw)) {}

  // save and restore keep the translation and scaling from leaking into the caller's painter.
  // Scaling by width/32 and height/32 maps design units to pixels: at 16 x 16 the design point
  // (16,16) lands 8 pixels right and down from the rect's corner. A rect that is not square
  // stretches the drawing.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 32.0, rect.height() / 32.0);
    m_draw(*painter, mode == QIcon::Disabled);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // The transparent fill keeps everything outside the drawn shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  // The copy gets the same drawing function, so a copied icon paints the same picture.
  QIconEngine* clone() const override { return new VectorIconEngine(m_draw); }

 private:
  Draw m_draw;
};

// Grey levels 0 to 255 map to 180 to 231 (180 + grey/5). White becomes 231 and black 180, so every
// disabled picture stays a light grey, with the original light and dark parts still told apart.
QColor Tone(const QColor& colour, bool disabled) {
  if (!disabled) return colour;
  const int grey = qGray(colour.rgb());
  return QColor(180 + grey / 5, 180 + grey / 5, 180 + grey / 5);
}

// QIcon takes ownership of the engine and deletes it.
QIcon Make(VectorIconEngine::Draw draw) { return QIcon(new VectorIconEngine(std::move(draw))); }

// The outline cuts the top right corner by 6 units, and the two lines draw the folded flap. For r
// = (7,3,18,26) the right edge is 25, so the cut runs from (19,3) to (25,9).
void Page(QPainter& p, bool off, const QRectF& r, const QColor& fill = Qt::white) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 6, r.top());
  path.lineTo(r.right(), r.top() + 6);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(Tone(QColor(70, 80, 100), off), 1.5));
  p.setBrush(Tone(fill, off));
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
  p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

// The sheet is 22 units square, with a blue band 6 units high at the top. Below it are 3 rows of 4
// day cells starting at (7,15), spaced 4.5 units across and 4 down.
void CalendarSheet(QPainter& p, bool off) {
  p.setPen(QPen(Tone(QColor(70, 80, 100), off), 1.5));
  p.setBrush(Tone(Qt::white, off));
  p.drawRoundedRect(QRectF(4, 6, 22, 22), 2, 2);
  p.setBrush(Tone(QColor(60, 110, 190), off));
  p.drawRect(QRectF(4, 6, 22, 6));
  p.setPen(QPen(Tone(QColor(150, 160, 180), off), 1));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.drawRect(QRectF(7 + col * 4.5, 15 + row * 4, 2.5, 2));
}

// Opening shifts the shackle 7 units right and ends its right leg at y 12 instead of 15, so that
// leg stops short of the body's top edge at y 15. The body is drawn after the shackle and covers
// the shackle's lower ends.
void Padlock(QPainter& p, bool off, bool open, const QColor& body) {
  p.setPen(QPen(Tone(QColor(90, 90, 100), off), 3));
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  const qreal shift = open ? 7 : 0;
  shackle.moveTo(10 + shift, 15);
  shackle.lineTo(10 + shift, 10);
  // Starting at 180 degrees and sweeping -180 draws the upper half of the ellipse, from its left
  // side over the top to its right side.
  shackle.arcTo(QRectF(10 + shift, 3, 12, 14), 180, -180);
  shackle.lineTo(22 + shift, open ? 12 : 15);
  p.drawPath(shackle);
  p.setPen(QPen(Tone(body.darker(140), off), 1.5));
  p.setBrush(Tone(body, off));
  p.drawRoundedRect(QRectF(6, 15, 20, 14), 2, 2);
  p.setBrush(Tone(QColor(40, 40, 40), off));
  p.drawEllipse(QPointF(16, 21), 2, 2);
}

void Disc(QPainter& p, bool off, const QColor& colour) {
  // The gradient centre sits up and to the left of the disc's centre at (16,16), so the lighter
  // colour there gives a highlight.
  QRadialGradient gradient(QPointF(12, 11), 18);
  gradient.setColorAt(0, Tone(colour.lighter(150), off));
  gradient.setColorAt(1, Tone(colour, off));
  p.setPen(QPen(Tone(colour.darker(150), off), 1.5));
  p.setBrush(gradient);
  p.drawEllipse(QRectF(3, 3, 26, 26));
}

void DrawTool(ToolPicture picture, QPainter& p, bool off) {
  switch (picture) {
    case ToolPicture::New:
      Page(p, off, QRectF(7, 3, 18, 26));
      p.setPen(QPen(Tone(QColor(40, 150, 60), off), 3));
      p.drawLine(QPointF(16, 13), QPointF(16, 23));
      p.drawLine(QPointF(11, 18), QPointF(21, 18));
      break;
    case ToolPicture::Open: {
      p.setPen(QPen(Tone(QColor(150, 110, 30), off), 1.5));
      p.setBrush(Tone(QColor(240, 200, 90), off));
      QPainterPath back;
      back.moveTo(3, 8);
      back.lineTo(11, 8);
      back.lineTo(13, 11);
      back.lineTo(27, 11);
      back.lineTo(27, 26);
      back.lineTo(3, 26);
      back.closeSubpath();
      p.drawPath(back);
      p.setBrush(Tone(QColor(250, 220, 120), off));
      QPolygonF front({QPointF(3, 26), QPointF(8, 15), QPointF(30, 15), QPointF(27, 26)});
      p.drawPolygon(front);
      break;
    }
    case ToolPicture::Save:
      p.setPen(QPen(Tone(QColor(30, 60, 120), off), 1.5));
      p.setBrush(Tone(QColor(60, 110, 190), off));
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(Tone(Qt::white, off));
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(Tone(QColor(200, 210, 230), off));
      p.drawRect(QRectF(8, 18, 16, 10));
      break;
    case ToolPicture::Print:
      Page(p, off, QRectF(9, 3, 14, 12));
      p.setPen(QPen(Tone(QColor(70, 80, 100), off), 1.5));
      p.setBrush(Tone(QColor(150, 160, 175), off));
      p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
      p.setBrush(Tone(Qt::white, off));
      p.drawRect(QRectF(9, 20, 14, 9));
      break;
    case ToolPicture::Copy:
      Page(p, off, QRectF(4, 3, 15, 20), QColor(235, 240, 250));
      Page(p, off, QRectF(12, 9, 15, 20));
      break;
    case ToolPicture::Protect:
      Padlock(p, off, false, QColor(230, 180, 40));
      break;
    case ToolPicture::Begin:
      Disc(p, off, QColor(40, 160, 60));
      p.setPen(Qt::NoPen);
      p.setBrush(Tone(Qt::white, off));
      p.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(23, 16), QPointF(12, 23)}));
      break;
    case ToolPicture::Break:
      Disc(p, off, QColor(230, 150, 30));
      p.setPen(Qt::NoPen);
      p.setBrush(Tone(Qt::white, off));
      p.drawRect(QRectF(11, 10, 4, 12));
      p.drawRect(QRectF(18, 10, 4, 12));
      break;
    case ToolPicture::Continue:
      Disc(p, off, QColor(40, 140, 170));
      p.setPen(Qt::NoPen);
      p.setBrush(Tone(Qt::white, off));
      p.drawRect(QRectF(9, 10, 3, 12));
      p.drawPolygon(QPolygonF({QPointF(14, 9), QPointF(24, 16), QPointF(14, 23)}));
      break;
    case ToolPicture::End:
      Disc(p, off, QColor(200, 50, 50));
      p.setPen(Qt::NoPen);
      p.setBrush(Tone(Qt::white, off));
      p.drawRect(QRectF(11, 11, 10, 10));
      break;
    case ToolPicture::EditDay:
      CalendarSheet(p, off);
      // The round-capped orange line is a pencil lying across the sheet, and the short dark line
      // below it is the tip.
      p.setPen(QPen(Tone(QColor(200, 120, 30), off), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(17, 27), QPointF(29, 15));
      p.setPen(QPen(Tone(QColor(60, 60, 60), off), 1.5));
      p.drawLine(QPointF(15, 29), QPointF(17, 27));
      break;
    case ToolPicture::DeleteDay:
      CalendarSheet(p, off);
      p.setPen(QPen(Tone(QColor(210, 40, 40), off), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(18, 18), QPointF(28, 28));
      p.drawLine(QPointF(28, 18), QPointF(18, 28));
      break;
    case ToolPicture::Calendar:
      CalendarSheet(p, off);
      break;
    case ToolPicture::Help: {
      Disc(p, off, QColor(50, 100, 200));
      QFont font;
      font.setPixelSize(20);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Tone(Qt::white, off));
      p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case ToolPicture::Unlock:
      Padlock(p, off, true, QColor(90, 170, 90));
      break;
    case ToolPicture::Lock:
      Padlock(p, off, false, QColor(200, 60, 60));
      break;
  }
}

void DrawClockFace(QPainter& p, bool off, int hour) {
  QRadialGradient gradient(QPointF(13, 12), 17);
  gradient.setColorAt(0, Tone(Qt::white, off));
  gradient.setColorAt(1, Tone(QColor(205, 220, 245), off));
  p.setPen(QPen(Tone(QColor(30, 60, 130), off), 2.5));
  p.setBrush(gradient);
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setPen(QPen(Tone(QColor(30, 60, 130), off), 1.5));
  // Ticks fall every 30 degrees, measured clockwise from twelve; y = 16 - r cos a, because y grows
  // downward. The quarter ticks (i = 0, 3, 6, 9) start at 9.5 instead of 11, so they are longer.
  // For i = 3 the tick runs from (25.5,16) to (28.5,16).
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    const qreal inner = i % 3 == 0 ? 9.5 : 11;
    p.drawLine(QPointF(16 + inner * qSin(a), 16 - inner * qCos(a)), QPointF(16 + 12.5 * qSin(a), 16 - 12.5 * qCos(a)));
  }
  // The hand shows the hours worked today.
  const qreal a = qDegreesToRadians((hour % 12) * 30.0);
  p.setPen(QPen(Tone(QColor(200, 40, 40), off), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(16 + 9.5 * qSin(a), 16 - 9.5 * qCos(a)));
  p.setPen(Qt::NoPen);
  p.setBrush(Tone(QColor(30, 60, 130), off));
  p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
  // The ring is what tells hour 12 apart from hour 0, since both hands point up.
  if (hour == 12) {
    // Twelve hours or more: a full ring marks the long day.
    p.setPen(QPen(Tone(QColor(200, 40, 40), off), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 5, 22, 22));
  }
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
  return Make([picture](QPainter& p, bool off) { DrawTool(picture, p, off); });
}

QIcon ClockFaceIcon(int hour) {
  return Make([hour](QPainter& p, bool off) { DrawClockFace(p, off, hour); });
}

// The window icon is the clock face with its hand at three.
QIcon ProgramIcon() { return ClockFaceIcon(3); }

QIcon BreakCupIcon() {
  return Make([](QPainter& p, bool off) {
    p.setPen(QPen(Tone(Qt::white, off), 2));
    p.setBrush(Tone(QColor(250, 250, 250, 60), off));
    QPainterPath cup;
    cup.moveTo(5, 13);
    cup.lineTo(23, 13);
    cup.lineTo(21, 27);
    cup.lineTo(7, 27);
    cup.closeSubpath();
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Qt measures these angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at -90 and sweeping 180 draws the right half of the ellipse, which forms the
    // handle.
    p.drawArc(QRectF(19, 15, 9, 8), -90 * 16, 180 * 16);
    p.setPen(QPen(Tone(Qt::white, off), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Each steam wisp is an S-curve rising from y 10 to y 3 above the cup, at x 10, 14 and 18.
    for (int x : {10, 14, 18}) {
      QPainterPath steam;
      steam.moveTo(x, 10);
      steam.cubicTo(x - 2, 8, x + 2, 6, x, 3);
      p.drawPath(steam);
    }
  });
}

QIcon ToolBarExtensionIcon(bool horizontal) {
  return Make([horizontal](QPainter& p, bool off) {
    // Moving 32 units right and turning 90 degrees maps a design point (x,y) to (32 - y, x). The
    // chevron points (8,9), (15,16) and (8,23) become (23,8), (16,15) and (9,8), so the chevrons
    // point down.
    if (!horizontal) {
      p.translate(32, 0);
      p.rotate(90);
    }
    p.setPen(QPen(Tone(QColor(40, 50, 70), off), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int x : {8, 17}) {
      QPainterPath chevron;
      chevron.moveTo(x, 9);
      chevron.lineTo(x + 7, 16);
      chevron.lineTo(x, 23);
      p.drawPath(chevron);
    }
  });
}

QIcon WindowCommandIcon(WindowPicture picture) {
  return Make([picture](QPainter& p, bool off) {
    // Square caps and mitred joins keep the window command corners sharp rather than rounded.
    p.setPen(QPen(Tone(QColor(40, 50, 70), off), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    switch (picture) {
      case WindowPicture::Minimize: p.drawLine(QPointF(8, 23), QPointF(24, 23)); break;
      case WindowPicture::Maximize: p.drawRect(QRectF(8, 8, 16, 16)); break;
      case WindowPicture::Restore:
        p.drawRect(QRectF(7, 12, 13, 13));
        // The polyline draws only the visible parts of the back window, so it seems to sit behind
        // the front square.
        p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(12, 7), QPointF(25, 7), QPointF(25, 20), QPointF(20, 20)}));
        break;
      case WindowPicture::Close:
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
        break;
    }
  });
}

}  // namespace ctimer::ui
