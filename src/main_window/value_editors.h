#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace vexkor {

struct AppContext;
class BarSlider;

// The editors on the three value pages: builds them into the given panels and carries
// every change back into the vehicle table of the current vehicle.
class ValueEditors : public QObject {
    Q_OBJECT
public:
    ValueEditors(AppContext& context, std::function<int()> currentVehicle, QWidget* page1,
                 QWidget* page2, QWidget* page3, QObject* parent = nullptr);

    // Puts vehicle v's values into every editor. Returns false when a value could not be
    // converted (the box was shown and the later editors kept what they showed) or when
    // there is no such vehicle (nothing is shown).
    bool ShowVehicle(int vehicle);

    // Handlers. One per kind of editor: the column or slider kind says which editor.
    void E_Change(int column);
    void PB_MouseEnter(int kind);
    void PB_MouseDown(int kind, int x);
    void PB_MouseMove(int kind, int x);
    void PB_MouseUp();
    void TB_GAChange();
    void TB_AAChange();
    void TB_MTYChange();
    void CB_ABSClick();
    // One step of the bar slider of kind SliderKind, from a mouse x or a shown value text.
    bool ApplySlider(int x, const std::optional<QString>& valueText);

    QLineEdit* editField(int column) const;
    BarSlider* bar(int kind) const;
    QLabel* valueLabel(int kind) const;

    QSlider* TB_GA = nullptr;
    QSlider* TB_AA = nullptr;
    QSlider* TB_MTY = nullptr;
    QCheckBox* CB_ABS = nullptr;

private:
    void buildPage1(QWidget* page);
    void buildPage2(QWidget* page);
    void buildPage3(QWidget* page);
    QLineEdit* addEdit(QWidget* parent, int column, int y, int labelX, int fieldX);
    BarSlider* addSlider(QWidget* parent, int kind, int y, int labelX, int barX);
    BarSlider* addSplitSlider(QWidget* parent, int kind, int y, int labelX, int fieldX,
                              const char* frontName, const char* rearName);
    BarSlider* makeBar(QWidget* parent, int kind, int x, int y);
    QSlider* addDriveBar(QWidget* parent, const char* name, const QString& caption,
                         const std::array<QString, 3>& positions, int x, int y);
    bool showTrackBar(int column, const QString& value);

    AppContext& ctx_;
    std::function<int()> currentVehicle_;
    QGroupBox* GB_D_ = nullptr;
    std::array<QLineEdit*, 36> edits_{};
    std::array<BarSlider*, 14> bars_{};
    std::array<QLabel*, 14> labels_{};
};

} // namespace vexkor
