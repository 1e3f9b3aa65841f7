#include "main_window/value_editors.h"

#include "context/undo_keys.h"
#include "core/prompter.h"
#include "handling/boat_meanings.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "handling/value_rules.h"
#include "handling/vehicle_table.h"
#include "platform/bar_slider.h"
#include "platform/program_style.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace vexkor {
namespace {

constexpr int kLabelX = 6;    // captions start here, also inside the group boxes
constexpr int kColumnGap = 8; // between the widest caption and the editors
constexpr int kRow = 23;      // row pitch
constexpr int kRowHeight = 20;
constexpr int kEditWidth = 80;
constexpr int kGap = 4;
constexpr int kGroupX = 2;
constexpr int kGroupWidth = 349;
constexpr int kMaxTitleName = 64;

// Lets the layout put captions exactly beside the track bar's positions, whatever the style.
class TrackBar : public QSlider {
public:
    using QSlider::QSlider;
    int handleCentre(int value) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.sliderPosition = value;
        option.sliderValue = value;
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        return orientation() == Qt::Horizontal ? handle.center().x() : handle.center().y();
    }
};

const ColumnInfo& info(int column) {
    return columnCatalogue()[static_cast<std::size_t>(column)];
}

QString caption(int column) {
    return QString::fromUtf16(info(column).pageLabel);
}

// The caption for a vehicle with a boat line, whose game code reads some columns otherwise.
QString boatCaption(int column) {
    const BoatMeaning* meaning = boatMeaning(column);
    return meaning ? QString::fromUtf16(meaning->caption) : caption(column);
}

// "E_GW" -> "GW": the caption beside an editor is named L_B + this.
QString nameSuffix(const char* editorName) {
    const QString name = QString::fromLatin1(editorName);
    return name.mid(name.indexOf(QLatin1Char('_')) + 1);
}

QString captionName(int column) {
    return QStringLiteral("L_B") + nameSuffix(info(column).editorName);
}

int textWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

// Editor column: right of the widest caption of the rows that share it.
int editorColumn(const QWidget* widget, int captionX, std::initializer_list<int> columns) {
    int widest = 0;
    for (int column : columns)
        widest = std::max(
            {widest, textWidth(widget, caption(column)), textWidth(widget, boatCaption(column))});
    return captionX + widest + kColumnGap;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                  int height = kRowHeight) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(x, y, label->sizeHint().width(), height);
    return label;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, int y, int rows) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    const int top = parent->fontMetrics().height() + 4;
    group->setGeometry(kGroupX, y, kGroupWidth, top + rows * kRow + 3);
    return group;
}

int groupTop(const QWidget* group) {
    return group->fontMetrics().height() + 4;
}

// Room for the widest label of any scale and one digit more, as far as the parent allows.
void placeValueLabel(QLabel* label, QWidget* parent, int x, int y) {
    const int wanted = textWidth(parent, QStringLiteral("-10,00")) + kGap;
    label->setGeometry(x, y, std::min(wanted, parent->width() - x - 1), kRowHeight);
}

// The typed text (after the filter) and its normal form are a value the column takes. The
// normal form makes 0 of an empty field, a lone sign or a lone comma: none of them is what
// the user typed as a value. A whole-number column keeps its kind: no decimals, not even
// ",0" (a trailing comma alone the normal form drops).
bool takesExactValue(int column, const QString& typed, const QString& normalised) {
    const bool digit =
        std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digit)
        return false;
    return !isWholeNumberColumn(column) || !normalised.contains(QLatin1Char(','));
}

} // namespace

// Enter and Escape belong to the field; leaving it cancels, as nothing was confirmed.
class ExactField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onAccept;
    std::function<void()> onCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            if (onAccept)
                onAccept();
            return;
        case Qt::Key_Escape:
            event->accept();
            if (onCancel)
                onCancel();
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A context menu of its own takes the focus only for a moment.
        if (event->reason() != Qt::PopupFocusReason && isVisible() && onCancel)
            onCancel();
    }
};

ValueEditors::ValueEditors(ProgramState& state, ValueHistory& history, Prompter& prompter,
                           std::function<int()> currentVehicle, QWidget* page1, QWidget* page2,
                           QWidget* page3, QObject* parent)
    : QObject(parent), state_(state), history_(history), prompter_(prompter),
      currentVehicle_(std::move(currentVehicle)),
      built_{Lazy<PageControls>{[this](PageControls& c) { buildPage(c, 1); }},
             Lazy<PageControls>{[this](PageControls& c) { buildPage(c, 2); }},
             Lazy<PageControls>{[this](PageControls& c) { buildPage(c, 3); }}} {
    GB_D_ = qobject_cast<QGroupBox*>(page1->parentWidget());
    pages_ = {page1, page2, page3};
    // A bar nothing was shown in stands at its scale's minimum, as a new one does.
    for (const SliderScale& scale : sliderScales())
        shown_.positions[static_cast<std::size_t>(scale.kind)] = scale.min;
    // An undo or a save in the middle of a drag ends it: the moves after it are not part of
    // the step it closed, and would each make one of their own.
    connect(&history_, &ValueHistory::openStepCut, this, [this] {
        if (!dragStep_)
            return;
        dragStep_ = false;
        sliderDragging_ = false;
        press_ = {};
    });
}

bool ValueEditors::pageBuilt(int page) const {
    return built(page) != nullptr;
}

void ValueEditors::ensurePage(int page) {
    if (page >= 1 && page <= 3)
        controls(page);
}

const ValueEditors::PageControls* ValueEditors::built(int page) const {
    return page >= 1 && page <= 3 ? built_[static_cast<std::size_t>(page - 1)].ifBuilt() : nullptr;
}

const ValueEditors::PageControls* ValueEditors::builtFor(int column) const {
    return column >= 0 && column < kColumnCount ? built(info(column).page) : nullptr;
}

ValueEditors::PageControls& ValueEditors::controls(int page) {
    return built_[static_cast<std::size_t>(page - 1)].get();
}

void ValueEditors::buildPage(PageControls& c, int page) {
    QWidget* panel = pages_[static_cast<std::size_t>(page - 1)];
    switch (page) {
    case 1:
        buildPage1(c, panel);
        break;
    case 2:
        buildPage2(c, panel);
        break;
    default:
        buildPage3(c, panel);
        break;
    }
    applyShown(page);
}

QSlider* ValueEditors::TB_GA() const {
    const PageControls* c = built(1);
    return c ? c->TB_GA : nullptr;
}

QSlider* ValueEditors::TB_AA() const {
    const PageControls* c = built(2);
    return c ? c->TB_AA : nullptr;
}

QSlider* ValueEditors::TB_MTY() const {
    const PageControls* c = built(2);
    return c ? c->TB_MTY : nullptr;
}

QCheckBox* ValueEditors::CB_ABS() const {
    const PageControls* c = built(2);
    return c ? c->CB_ABS : nullptr;
}

// The new editors take what the page showed so far; nothing of it is a change of the user's.
void ValueEditors::applyShown(int page) {
    PageControls& c = controls(page);
    for (const ColumnInfo& column : columnCatalogue()) {
        if (column.page != page || column.editor == EditorKind::None)
            continue;
        c.captions[static_cast<std::size_t>(column.column)] =
            pages_[static_cast<std::size_t>(page - 1)]->findChild<QLabel*>(
                captionName(column.column));
        showCaption(column.column);
        applyColumn(column.column);
    }
}

// A boat's captions where its line reads a column otherwise; the front and rear marks of a
// distribution mean nothing there.
void ValueEditors::showCaption(int column) {
    const PageControls* p = builtFor(column);
    if (!p || !boatMeaning(column))
        return;
    QLabel* label = p->captions[static_cast<std::size_t>(column)];
    if (!label)
        return;
    label->setText(shown_.boat ? boatCaption(column) : caption(column));
    label->resize(label->sizeHint().width(), label->height());
    const char* marks[2] = {nullptr, nullptr};
    if (column == ColTraktionsverteilung)
        marks[0] = "L_BTBV", marks[1] = "L_BTBH";
    else if (column == ColBremsverteilung)
        marks[0] = "L_BBVV", marks[1] = "L_BBVH";
    for (const char* name : marks) {
        if (!name)
            continue;
        if (auto* mark = label->parentWidget()->findChild<QLabel*>(QString::fromLatin1(name)))
            mark->setVisible(!shown_.boat);
    }
    // The groups of those rows are a boat's rudder and waves.
    auto* group = qobject_cast<QGroupBox*>(label->parentWidget());
    if (group && column == ColTraktionsfaktor)
        group->setTitle(shown_.boat ? QStringLiteral(" Ruder ") : QStringLiteral(" Traktion "));
    else if (group && column == ColBremskraft)
        group->setTitle(shown_.boat ? QStringLiteral(" Wellen ") : QStringLiteral(" Bremsen "));
}

QWidget* ValueEditors::editorOf(int column) const {
    const PageControls* p = builtFor(column);
    if (!p)
        return nullptr;
    const ColumnInfo& c = info(column);
    switch (c.editor) {
    case EditorKind::Edit:
        return p->edits[static_cast<std::size_t>(column)];
    case EditorKind::Slider:
        return p->bars[static_cast<std::size_t>(c.sliderKind)];
    case EditorKind::TrackBar:
        return column == ColGaenge ? p->TB_GA : column == ColAntriebsart ? p->TB_AA : p->TB_MTY;
    case EditorKind::CheckBox:
        return p->CB_ABS;
    case EditorKind::None:
        break;
    }
    return nullptr;
}

// Puts what the column's editor shows into its widget, if its page is built, without
// running its handler.
void ValueEditors::applyColumn(int column) {
    const ColumnInfo& c = info(column);
    const PageControls* p = builtFor(column);
    QWidget* editor = editorOf(column);
    if (!p || !editor)
        return;
    const QSignalBlocker quiet(editor);
    editor->setEnabled(!lacks(column));
    switch (c.editor) {
    case EditorKind::Edit:
        static_cast<QLineEdit*>(editor)->setText(shown_.edits[static_cast<std::size_t>(column)]);
        break;
    case EditorKind::Slider: {
        const auto kind = static_cast<std::size_t>(c.sliderKind);
        p->bars[kind]->setPosition(shown_.positions[kind]);
        p->labels[kind]->setText(shown_.labels[kind]);
        break;
    }
    case EditorKind::TrackBar:
        static_cast<QSlider*>(editor)->setValue(column == ColGaenge        ? shown_.gears
                                                : column == ColAntriebsart ? shown_.driveType
                                                                           : shown_.engineType);
        break;
    case EditorKind::CheckBox:
        p->CB_ABS->setChecked(shown_.abs);
        break;
    case EditorKind::None:
        break;
    }
    showMark(column);
}

// The caption of an editor that cannot show the table's text exactly turns red and
// underlined; caption and editor tell the text as their tip, or why a column the line
// lacks takes nothing.
void ValueEditors::showMark(int column) {
    const std::optional<QString>& text = shown_.inexact[static_cast<std::size_t>(column)];
    const bool marked = text.has_value() || lacks(column);
    QString tip;
    if (lacks(column)) {
        tip = missingColumnText(shown_.name, shown_.held, column);
    } else if (text) {
        QString fileText = *text;
        fileText.replace(QLatin1Char(','), QLatin1Char('.'));
        tip = fileText.isEmpty() ? QStringLiteral("In der Datei steht hier kein Wert.")
                                 : QStringLiteral("In der Datei steht \u201E%1\u201C.")
                                       .arg(fileText.size() > kMaxTitleName
                                                ? fileText.left(kMaxTitleName) + QChar(0x2026)
                                                : fileText);
        tip += QStringLiteral(" Angezeigt ist der nächste darstellbare Wert; die Datei behält "
                              "ihren Text, bis Sie diesen Wert ändern.");
    }
    const PageControls* p = builtFor(column);
    if (!p)
        return;
    if (QWidget* editor = editorOf(column))
        editor->setToolTip(tip);
    if (info(column).editor == EditorKind::Slider) {
        if (QLabel* label = p->labels[static_cast<std::size_t>(info(column).sliderKind)])
            label->setToolTip(tip);
    }
    QLabel* captionLabel = p->captions[static_cast<std::size_t>(column)];
    if (!captionLabel)
        return;
    captionLabel->setToolTip(tip);
    QFont font = captionLabel->font();
    font.setUnderline(marked);
    captionLabel->setFont(font);
    if (marked) {
        QPalette palette = captionLabel->palette();
        palette.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
        captionLabel->setPalette(palette);
    } else {
        captionLabel->setPalette(QPalette());
    }
}

// A change of the user's stores what the editor shows: from then on the mark is wrong.
void ValueEditors::clearMark(int column) {
    auto& text = shown_.inexact[static_cast<std::size_t>(column)];
    if (!text)
        return;
    text.reset();
    showMark(column);
}

bool ValueEditors::marked(int column) const {
    return column >= 0 && column < kColumnCount &&
           shown_.inexact[static_cast<std::size_t>(column)].has_value();
}

QLabel* ValueEditors::captionOf(int column) const {
    const PageControls* p = builtFor(column);
    return p ? p->captions[static_cast<std::size_t>(column)] : nullptr;
}

QLineEdit* ValueEditors::addEdit(PageControls& c, QWidget* parent, int column, int y, int labelX,
                                 int fieldX) {
    makeLabel(parent, captionName(column), caption(column), labelX, y);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(info(column).editorName));
    field->setGeometry(fieldX, y, kEditWidth, kRowHeight);
    useFlatFrame(field);
    passUndoKeys(field);
    field->installEventFilter(this);
    c.edits[static_cast<std::size_t>(column)] = field;
    connect(field, &QLineEdit::textChanged, this, [this, column] { E_Change(column); });
    return field;
}

BarSlider* ValueEditors::makeBar(PageControls& c, QWidget* parent, int kind, int x, int y) {
    const SliderScale& scale = *sliderScale(kind);
    auto* bar = new BarSlider(scale.min, scale.max, parent);
    bar->setObjectName(QString::fromLatin1(scale.bar));
    bar->move(x, y + (kRowHeight - BarSlider::kHeight) / 2);
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(scale.label));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shows the file's text as it stands.
    label->setTextFormat(Qt::PlainText);
    c.bars[static_cast<std::size_t>(kind)] = bar;
    c.labels[static_cast<std::size_t>(kind)] = label;
    connect(bar, &BarSlider::entered, this, [this, kind] { PB_MouseEnter(kind); });
    connect(bar, &BarSlider::pressed, this, [this, kind](int mx) { PB_MouseDown(kind, mx); });
    connect(bar, &BarSlider::moved, this, [this, kind](int mx) { PB_MouseMove(kind, mx); });
    connect(bar, &BarSlider::released, this, &ValueEditors::PB_MouseUp);
    connect(bar, &BarSlider::doubleClicked, this, [this, kind] { PB_DblClick(kind); });
    connect(bar, &BarSlider::stepped, this, [this, kind](int to) { PB_KeyStep(kind, to); });
    connect(bar, &BarSlider::exactWanted, this, [this, kind] { openExactField(kind); });
    return bar;
}

BarSlider* ValueEditors::addSlider(PageControls& c, QWidget* parent, int kind, int y, int labelX,
                                   int barX) {
    const int column = SliderColumn(kind);
    makeLabel(parent, captionName(column), caption(column), labelX, y);
    BarSlider* bar = makeBar(c, parent, kind, barX, y);
    placeValueLabel(c.labels[static_cast<std::size_t>(kind)], parent,
                    bar->geometry().right() + 1 + kGap, y);
    return bar;
}

// A distribution between front and rear: "Vorne" [bar] "Hinten", then the value.
BarSlider* ValueEditors::addSplitSlider(PageControls& c, QWidget* parent, int kind, int y,
                                        int labelX, int fieldX, const char* frontName,
                                        const char* rearName) {
    const int column = SliderColumn(kind);
    makeLabel(parent, captionName(column), caption(column), labelX, y);
    QLabel* front =
        makeLabel(parent, QString::fromLatin1(frontName), QStringLiteral("Vorne"), fieldX, y);
    BarSlider* bar = makeBar(c, parent, kind, front->geometry().right() + 1 + kGap, y);
    QLabel* rear = makeLabel(parent, QString::fromLatin1(rearName), QStringLiteral("Hinten"),
                             bar->geometry().right() + 1 + kGap, y);
    placeValueLabel(c.labels[static_cast<std::size_t>(kind)], parent,
                    rear->geometry().right() + 1 + kGap, y);
    return bar;
}

void ValueEditors::buildPage1(PageControls& c, QWidget* page) {
    // The wide bars share one column; the traction rows, with their longer captions and
    // narrower editors, get their own.
    const int col = std::max(editorColumn(page, kLabelX, {1, 2, 3, 7, 11}),
                             editorColumn(page, kGroupX + kLabelX, {4, 5, 6}));
    int y = 4;
    QLineEdit* weight = addEdit(c, page, 1, y, kLabelX, col);
    makeLabel(page, QStringLiteral("L_BGWE"), QStringLiteral("kg"),
              weight->geometry().right() + 1 + kGap, y);
    addEdit(c, page, 2, y += kRow, kLabelX, col);
    addSlider(c, page, 1, y += kRow, kLabelX, col);

    QGroupBox* centre = makeGroup(page, "GB_S", QStringLiteral(" Schwerpunkt "), y += kRow + 2, 3);
    for (int kind = 2; kind <= 4; ++kind)
        addSlider(c, centre, kind, groupTop(centre) + (kind - 2) * kRow, kLabelX, col - kGroupX);
    y += centre->height() + 4;
    addSlider(c, page, 5, y, kLabelX, col);

    QGroupBox* traction = makeGroup(page, "GB_T", QStringLiteral(" Traktion "), y += kRow + 2, 3);
    const int top = groupTop(traction);
    const int tractionCol = editorColumn(traction, kLabelX, {8, 9, 10});
    addEdit(c, traction, 8, top, kLabelX, tractionCol);
    addEdit(c, traction, 9, top + kRow, kLabelX, tractionCol);
    addSplitSlider(c, traction, 6, top + 2 * kRow, kLabelX, tractionCol, "L_BTBV", "L_BTBH");
    y += traction->height() + 4;

    makeLabel(page, captionName(11), caption(11), kLabelX, y);
    auto* gears = new TrackBar(Qt::Horizontal, page);
    c.TB_GA = gears;
    gears->setObjectName(QStringLiteral("TB_GA"));
    gears->setRange(1, 5);
    gears->setPageStep(1);
    gears->setTickPosition(QSlider::TicksBelow);
    gears->setTickInterval(1);
    gears->setGeometry(col, y, 120, 24);
    // The marks stand under the first and the last position.
    const int markY = y + gears->height();
    const int markHeight = page->fontMetrics().height();
    for (const auto& [value, name] : {std::pair{1, "L_BGA1"}, std::pair{5, "L_BGA5"}}) {
        QLabel* mark = makeLabel(page, QString::fromLatin1(name), QString::number(value), 0, markY,
                                 markHeight);
        mark->move(col + gears->handleCentre(value) - mark->width() / 2, markY);
    }
    connect(gears, &QSlider::valueChanged, this, &ValueEditors::TB_GAChange);
}

QSlider* ValueEditors::addDriveBar(QWidget* parent, const char* name, const QString& title,
                                   const std::array<QString, 3>& positions, int x, int y) {
    const QString suffix = nameSuffix(name);
    makeLabel(parent, QStringLiteral("L_B") + suffix, title, x, y);
    auto* bar = new TrackBar(Qt::Vertical, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(1, 3);
    bar->setPageStep(1);
    // Position 1 at the top, and the arrow keys move the way the bar looks.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setTickPosition(QSlider::TicksLeft);
    bar->setTickInterval(1);
    const int barY = y + kRowHeight;
    bar->setGeometry(x, barY, 26, 66);
    const int captionHeight = parent->fontMetrics().height();
    for (int i = 0; i < 3; ++i) {
        QLabel* label = makeLabel(parent, QStringLiteral("L_B%1%2").arg(suffix).arg(i + 1),
                                  positions[static_cast<std::size_t>(i)], 0, 0, captionHeight);
        label->move(x + bar->width() + kGap, barY + bar->handleCentre(i + 1) - captionHeight / 2);
    }
    return bar;
}

void ValueEditors::buildPage2(PageControls& c, QWidget* page) {
    const int col = editorColumn(page, kLabelX, {12, 13, 14, 19, 20});
    int y = 4;
    addEdit(c, page, 12, y, kLabelX, col);
    addEdit(c, page, 13, y += kRow, kLabelX, col);
    addEdit(c, page, 14, y += kRow, kLabelX, col);

    y += kRow + 4;
    c.TB_AA = addDriveBar(page, "TB_AA", caption(15),
                          {QStringLiteral("Frontantrieb"), QStringLiteral("Heckantrieb"),
                           QStringLiteral("Allradantrieb")},
                          kLabelX, y);
    c.TB_MTY = addDriveBar(page, "TB_MTY", caption(16),
                           {QStringLiteral("Benzinmotor"), QStringLiteral("Dieselmotor"),
                            QStringLiteral("Elektromotor")},
                           176, y);
    connect(c.TB_AA, &QSlider::valueChanged, this, &ValueEditors::TB_AAChange);
    connect(c.TB_MTY, &QSlider::valueChanged, this, &ValueEditors::TB_MTYChange);
    y = c.TB_AA->geometry().bottom() + 1 + 4;

    QGroupBox* brakes = makeGroup(page, "GB_B", QStringLiteral(" Bremsen "), y, 2);
    const int brakeCol = editorColumn(brakes, kLabelX, {17, 18});
    addSlider(c, brakes, 7, groupTop(brakes), kLabelX, brakeCol);
    addSplitSlider(c, brakes, 8, groupTop(brakes) + kRow, kLabelX, brakeCol, "L_BBVV", "L_BBVH");
    y += brakes->height() + 4;

    makeLabel(page, captionName(19), caption(19), kLabelX, y);
    c.CB_ABS = new QCheckBox(page);
    c.CB_ABS->setObjectName(QStringLiteral("CB_ABS"));
    c.CB_ABS->setGeometry(col, y, c.CB_ABS->sizeHint().width(), kRowHeight);
    connect(c.CB_ABS, &QCheckBox::toggled, this, &ValueEditors::CB_ABSClick);
    addSlider(c, page, 9, y + kRow, kLabelX, col);
}

void ValueEditors::buildPage3(PageControls& c, QWidget* page) {
    const int col = editorColumn(page, kLabelX, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    int y = 4;
    for (int column = 21; column <= 23; ++column, y += kRow)
        addEdit(c, page, column, y, kLabelX, col);
    y += 6;
    for (int kind = 10; kind <= 13; ++kind, y += kRow)
        addSlider(c, page, kind, y, kLabelX, col);
    y += 6;
    for (int column = 28; column <= 30; ++column, y += kRow)
        addEdit(c, page, column, y, kLabelX, col);
}

int ValueEditors::columnOf(const QWidget* control) const {
    if (!control)
        return -1;
    for (const ColumnInfo& column : columnCatalogue()) {
        if (column.editor != EditorKind::None && control == editorOf(column.column))
            return column.column;
    }
    if (control == E_Exakt)
        return SliderColumn(exactKind_);
    return -1;
}

QLineEdit* ValueEditors::editField(int column) const {
    const PageControls* p = builtFor(column);
    return p ? p->edits[static_cast<std::size_t>(column)] : nullptr;
}

BarSlider* ValueEditors::bar(int kind) const {
    const PageControls* p = kind >= 1 && kind <= 13 ? builtFor(SliderColumn(kind)) : nullptr;
    return p ? p->bars[static_cast<std::size_t>(kind)] : nullptr;
}

QLabel* ValueEditors::valueLabel(int kind) const {
    const PageControls* p = kind >= 1 && kind <= 13 ? builtFor(SliderColumn(kind)) : nullptr;
    return p ? p->labels[static_cast<std::size_t>(kind)] : nullptr;
}

bool ValueEditors::ShowVehicle(int vehicle) {
    ProgramState& s = state_;
    // A file without vehicle lines leaves nothing to show.
    if (!s.doc.hasRow(vehicle))
        return false;
    if (GB_D_) {
        // A group box title would take "&" for a shortcut mark; the name shows as written.
        QString name = s.GetVehicleValue(vehicle, ColName);
        // A name is at most 14 letters in the game; a runaway one out of a broken file
        // would take seconds to lay out as a title.
        if (name.size() > kMaxTitleName)
            name = name.left(kMaxTitleName) + QChar(0x2026);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        GB_D_->setTitle(QLatin1Char(' ') + name + QLatin1Char(' '));
    }
    // A value being typed belonged to the vehicle shown before.
    if (E_Exakt)
        E_Exakt->hide();
    press_ = {};
    // Before anything is read: a conversion error must not leave an editor open on a
    // column this line lacks.
    shown_.held = s.doc.valuesHeld(vehicle);
    shown_.name = s.GetVehicleValue(vehicle, ColName);
    if (const bool boat = s.doc.hasSection(vehicle, RecordKind::Boat); boat != shown_.boat) {
        shown_.boat = boat;
        for (const BoatMeaning& meaning : boatMeanings())
            showCaption(meaning.column);
    }
    for (const ColumnInfo& column : columnCatalogue()) {
        if (column.editor != EditorKind::None && lacks(column.column)) {
            showNothing(column.column);
            applyColumn(column.column);
        }
    }
    for (const ColumnInfo& column : columnCatalogue()) {
        if (column.editor == EditorKind::None || lacks(column.column))
            continue;
        if (!readColumn(vehicle, column.column))
            return false;
        applyColumn(column.column);
    }
    return true;
}

// A value the line does not have is no text to convert: its editor shows nothing.
void ValueEditors::showNothing(int column) {
    const ColumnInfo& c = info(column);
    const auto col = static_cast<std::size_t>(column);
    shown_.edits[col].clear();
    if (c.editor == EditorKind::Slider) {
        shown_.positions[static_cast<std::size_t>(c.sliderKind)] = 0;
        shown_.labels[static_cast<std::size_t>(c.sliderKind)].clear();
    } else if (column == ColGaenge) {
        shown_.gears = 1;
    } else if (column == ColAntriebsart) {
        shown_.driveType = 1;
    } else if (column == ColMotortyp) {
        shown_.engineType = 1;
    } else if (column == ColABS) {
        shown_.abs = false;
    }
    shown_.inexact[col].reset();
}

// What the column's editor shows for the vehicle's text; false after a conversion error.
bool ValueEditors::readColumn(int vehicle, int column) {
    ProgramState& s = state_;
    const QString value = s.GetVehicleValue(vehicle, column);
    const ColumnInfo& c = info(column);
    const auto col = static_cast<std::size_t>(column);
    bool exact = true;
    switch (c.editor) {
    case EditorKind::None:
        return true;
    case EditorKind::Edit: {
        // An edit box holds at most this many characters and drops the rest.
        constexpr qsizetype kEditCapacity = 32767;
        const QString text = FilterNumberText(value, kFloat, kNoSign).left(kEditCapacity);
        shown_.edits[col] = text;
        exact = text == value;
        break;
    }
    case EditorKind::Slider: {
        sliderKind_ = c.sliderKind;
        const SliderStep step = computeSliderStep(c.sliderKind, 0, value);
        if (!step.ok) {
            if (!step.error.isEmpty())
                prompter_.error(step.error);
            return false;
        }
        const auto kind = static_cast<std::size_t>(c.sliderKind);
        shown_.positions[kind] = step.position;
        shown_.labels[kind] = step.label;
        exact = step.onScale;
        break;
    }
    case EditorKind::TrackBar:
        if (column == ColGaenge) {
            const GearPosition gear = gearPositionFor(value);
            if (!gear.ok) {
                prompter_.error(gear.error);
                return false;
            }
            shown_.gears = gear.position;
            exact = QString::number(gear.position) == value;
        } else if (column == ColAntriebsart) {
            shown_.driveType = driveTypePosition(value);
            exact = driveTypeText(shown_.driveType) == value;
        } else {
            shown_.engineType = engineTypePosition(value);
            exact = engineTypeText(shown_.engineType) == value;
        }
        break;
    case EditorKind::CheckBox: {
        const AbsState abs = absStateFor(value);
        if (!abs.ok) {
            prompter_.error(abs.error);
            return false;
        }
        shown_.abs = abs.checked;
        exact = value == (abs.checked ? QLatin1String("1") : QLatin1String("0"));
        break;
    }
    }
    shown_.inexact[col] = exact ? std::nullopt : std::optional<QString>(value);
    return true;
}

bool ValueEditors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        ++typingSession_;
    return QObject::eventFilter(watched, event);
}

qint64 ValueEditors::typingKey(int column) const {
    const qint64 vehicle = std::max(0, currentVehicle_());
    return ((typingSession_ << 32) | (vehicle << 6) | column) + 1;
}

void ValueEditors::E_Change(int column) {
    QLineEdit* field = editField(column);
    if (!field || lacks(column))
        return;
    clearMark(column);
    history_.beginStep(valueCaption(column), typingKey(column));
    const QString typed = field->text();
    const int caret = field->cursorPosition();
    const QString filtered =
        StoreEditedValue(state_, prompter_, currentVehicle_(), typed, kFloat, kNoSign, column);
    // Runs this handler once more when the text changes; it then finds nothing to filter.
    field->setText(filtered);
    // A point that became a comma leaves the caret behind it, where the user typed; only a
    // removed character takes it one step back.
    const int wanted = field->text().size() < typed.size() ? caret - 1 : caret;
    field->setCursorPosition(std::clamp(wanted, 0, static_cast<int>(field->text().size())));
    history_.endStep();
}

void ValueEditors::PB_MouseEnter(int kind) {
    sliderKind_ = kind;
}

// Press and drag act on the bar they come from: SliderKind may still name another bar,
// for instance the last one ShowVehicle filled while the mouse rested on this one.
void ValueEditors::PB_MouseDown(int kind, int x) {
    ProgramState& s = state_;
    sliderKind_ = kind;
    sliderDragging_ = true;
    clearMark(SliderColumn(kind));
    // Press to release is one step.
    if (!dragStep_) {
        dragStep_ = true;
        press_ = {kind, currentVehicle_(), history_.topStep(), -1, s.Modified()};
        history_.beginStep(valueCaption(SliderColumn(kind)));
    }
    ApplySlider(x, std::nullopt);
}

void ValueEditors::PB_MouseMove(int kind, int x) {
    if (!sliderDragging_)
        return;
    sliderKind_ = kind;
    ApplySlider(x, std::nullopt);
}

void ValueEditors::PB_MouseUp() {
    sliderDragging_ = false;
    if (dragStep_) {
        dragStep_ = false;
        history_.endStep();
        press_.step = history_.topStep();
    }
}

void ValueEditors::PB_DblClick(int kind) {
    // Should the release of the first press not have come, its step ends here.
    PB_MouseUp();
    const Press press = std::exchange(press_, {});
    const int column = SliderColumn(kind);
    // Only the press right before, and only while nothing else has been done since.
    if (press.kind == kind && press.vehicle >= 0 && press.vehicle == currentVehicle_() &&
        press.step == history_.topStep()) {
        if (press.step != press.stepBefore)
            history_.withdrawStep(press.step);
        state_.restoreModified(press.modifiedBefore);
        if (readColumn(press.vehicle, column))
            applyColumn(column);
    }
    openExactField(kind);
}

void ValueEditors::PB_KeyStep(int kind, int position) {
    const SliderScale* scale = sliderScale(kind);
    if (!scale)
        return;
    sliderKind_ = kind;
    press_ = {};
    clearMark(SliderColumn(kind));
    ApplySlider(position - scale->min, std::nullopt);
}

QLineEdit* ValueEditors::exactField() const {
    return E_Exakt;
}

void ValueEditors::openExactField(int kind) {
    BarSlider* target = bar(kind);
    if (!target || currentVehicle_() < 0)
        return;
    ProgramState& s = state_;
    // A press of the double-click may have begun a drag; the field ends it.
    sliderDragging_ = false;
    QWidget* parent = target->parentWidget();
    if (!E_Exakt) {
        E_Exakt = new ExactField(parent);
        E_Exakt->setObjectName(QStringLiteral("E_Exakt"));
        E_Exakt->setMaxLength(32);
        E_Exakt->onAccept = [this] { acceptExactField(); };
        E_Exakt->onCancel = [this] { closeExactField(); };
        connect(E_Exakt, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const SliderScale* scale = sliderScale(exactKind_);
            const QString filtered =
                FilterNumberText(typed, kFloat, scale && scale->min < 0 ? kLeadingSign : kNoSign);
            if (filtered == typed)
                return;
            prompter_.beep();
            const int caret = E_Exakt->cursorPosition();
            E_Exakt->setText(filtered);
            // As in the value fields: a point that became a comma keeps the caret behind it.
            const int wanted = filtered.size() < typed.size() ? caret - 1 : caret;
            E_Exakt->setCursorPosition(std::clamp(wanted, 0, static_cast<int>(filtered.size())));
        });
    } else if (E_Exakt->parentWidget() != parent) {
        E_Exakt->setParent(parent);
    }
    exactKind_ = kind;
    // Over the bar, wide enough for any value of the scales, inside the page.
    const int width = std::max(target->width(), textWidth(parent, QStringLiteral("-10000,00")) + 8);
    const int x = std::clamp(target->x(), 0, std::max(0, parent->width() - width));
    E_Exakt->setGeometry(x, target->y() + (target->height() - kRowHeight) / 2, width, kRowHeight);
    E_Exakt->setText(s.GetVehicleValue(currentVehicle_(), SliderColumn(kind)));
    E_Exakt->selectAll();
    E_Exakt->show();
    E_Exakt->raise();
    E_Exakt->setFocus(Qt::OtherFocusReason);
}

bool ValueEditors::acceptExactField() {
    if (!E_Exakt || !E_Exakt->isVisible())
        return false;
    ProgramState& s = state_;
    const int kind = exactKind_;
    const int column = SliderColumn(kind);
    const QString typed = E_Exakt->text();
    const QString current = s.GetVehicleValue(currentVehicle_(), column);
    // Confirming what the table holds stores nothing, whatever the file wrote there.
    if (typed == current) {
        closeExactField();
        return true;
    }
    const QString text = NormalizeNumberText(typed);
    if (!takesExactValue(column, typed, text) || !computeSliderStep(kind, 0, text).ok) {
        prompter_.beep();
        return false;
    }
    closeExactField();
    if (text == current)
        return true;
    press_ = {};
    sliderKind_ = kind;
    clearMark(column);
    // Stored as typed: the bar stands at the nearest place, the label tells the text.
    ApplySlider(0, text);
    return true;
}

void ValueEditors::closeExactField() {
    if (!E_Exakt || E_Exakt->isHidden())
        return;
    E_Exakt->hide();
    if (BarSlider* target = bar(exactKind_))
        target->setFocus(Qt::OtherFocusReason);
}

bool ValueEditors::ApplySlider(int x, const std::optional<QString>& valueText) {
    ProgramState& s = state_;
    const int kind = sliderKind_;
    if (lacks(SliderColumn(kind)))
        return false;
    const SliderStep step = computeSliderStep(kind, x, valueText);
    if (!step.ok) {
        if (!step.error.isEmpty())
            prompter_.error(step.error);
        return false;
    }
    const auto k = static_cast<std::size_t>(kind);
    if (BarSlider* shownBar = bar(kind))
        shownBar->setPosition(step.position);
    else
        shown_.positions[k] = step.position;
    if (QLabel* label = valueLabel(kind))
        label->setText(step.label);
    else
        shown_.labels[k] = step.label;
    s.SetVehicleValue(currentVehicle_(), SliderColumn(kind), step.storeText);
    return true;
}

void ValueEditors::TB_GAChange() {
    if (lacks(ColGaenge))
        return;
    clearMark(ColGaenge);
    state_.SetVehicleValue(currentVehicle_(), ColGaenge,
                           QString::number(controls(1).TB_GA->value()));
}

void ValueEditors::TB_AAChange() {
    if (lacks(ColAntriebsart))
        return;
    clearMark(ColAntriebsart);
    state_.SetVehicleValue(currentVehicle_(), ColAntriebsart,
                           driveTypeText(controls(2).TB_AA->value()));
}

void ValueEditors::TB_MTYChange() {
    if (lacks(ColMotortyp))
        return;
    clearMark(ColMotortyp);
    state_.SetVehicleValue(currentVehicle_(), ColMotortyp,
                           engineTypeText(controls(2).TB_MTY->value()));
}

void ValueEditors::CB_ABSClick() {
    if (lacks(ColABS))
        return;
    clearMark(ColABS);
    state_.SetVehicleValue(currentVehicle_(), ColABS,
                           controls(2).CB_ABS->isChecked() ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
}

} // namespace vexkor
