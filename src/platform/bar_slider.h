#pragma once

#include <QWidget>

namespace vexkor {

// A smooth progress bar used as a slider: one pixel per step, Min at the inner left edge.
// It keeps any position it is given; one below Min is drawn as Min, one above Max as Max.
// It only reports the mouse and the keys; what a press, a move or a step means is up to its
// owner.
class BarSlider : public QWidget {
    Q_OBJECT
public:
    BarSlider(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return position_; }
    void setPosition(int position);

    // Frame and gap on both sides: two pixels each.
    static constexpr int kBorder = 2;
    static constexpr int kHeight = 17;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void entered();
    // x in pixels from the bar's left edge; moves keep coming while a button is held,
    // also from outside the bar.
    void pressed(int x);
    void moved(int x);
    void released();
    // Left/Right one step, Page Up/Down ten, Home/End to the ends: the position wanted.
    void stepped(int position);
    // Enter: the user wants to type the value.
    void exactWanted();
    // The second press of a double-click, which comes instead of a press; the first press
    // and its release came before it as they always do.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int min_;
    int max_;
    int position_;
};

} // namespace vexkor
