#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace vexkor {

// A picture control for the program's SVG artwork: scaled to the control with its
// proportions kept and centred. The file is read at the first paint, so a picture that is
// never shown costs nothing at start.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(const QString& resource, QWidget* parent = nullptr);
    ~SvgPicture() override;
    QString resource() const { return resource_; }
    // Where the picture is drawn inside the control.
    QRectF pictureArea();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer& renderer();
    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace vexkor
