#pragma once

#include "context/window_interfaces.h"
#include "core/date_texts.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QMenu;
class QToolButton;
class QPushButton;
class QTabBar;
class QTimer;

namespace vexkor {

class DocumentEvents;
class FileDialogs;
class HelpPanel;
class Prompter;
class Settings;
class ValueHistory;
class ProgramState;
class DetailsPage;
class SpecialPage;
class TVX_Animationsgruppen;
class SearchBox;
class SvgPicture;
class ValueEditors;
class ValueMenu;
class VehicleNameModel;

// The main window: vehicle box, search box, value pages, help and the buttons that open
// the other windows.
class TVX : public QWidget, public MainWindowApi {
    Q_OBJECT
public:
    TVX(ProgramState& state, Settings& settings, ValueHistory& history, DocumentEvents& events,
        Prompter& prompter, FileDialogs& fileDialogs, Clock clock, QWidget* parent = nullptr);
    ~TVX() override;

    // One step of the title animation; tests step it by hand instead of waiting for the timer.
    void T_BTimer();

    // What the other windows may ask.
    QWidget* widget() override { return this; }
    QStringList vehicleNames() const override;
    int vehicleCount() const override;
    int currentVehicle() const override;
    bool ShowVehicle(int vehicle) override;
    void selectVehicle(int vehicle) override;
    void editVehicleValue(int vehicle, int column) override;
    void loadHandlingFile() override { BB_LClick(); }
    void loadSettingsFile(bool changesAnswered) override;
    void openHandlingFile(const QString& path) override;
    // "Öffnen …" and "Speichern unter …", as the menu and the keys run them.
    void openWithDialog();
    void saveCopyWithDialog();
    // The Laden button's menu, filled anew each time it opens.
    QMenu* fileMenu() const { return M_L; }
    void fillFileMenu();
    void saveSucceeded() override;
    void saveAbandoned() override { CloseAfterSave_ = false; }
    void settingsRead() override { OptionsLoaded_ = true; }
    // Panel and timer go for good.
    void discardTitleAnimation() override;
    void addValueMenuEntries(ValueMenuEntries entries) override;
    // The one menu of the value editors; a page of another developer's installs it too.
    ValueMenu* valueMenu() const { return valueMenu_; }
    // Ctrl+Shift+C: the current vehicle's line, as the file would hold it now, to the
    // clipboard.
    void copyVehicleLine(int vehicle);
    // Ctrl+Shift+V: the handling lines on the clipboard, in their dialog.
    void pasteHandlingLines();
    QWidget* titlePanel() const { return P_B; }
    QTimer* titleTimer() const { return T_B; }
    void setVisible(bool visible) override;

    ValueEditors* editors() const { return editors_; }
    // The window's own state: the value page and tab shown, a close waiting for its save,
    // the settings read.
    int ValuePage() const { return ValuePage_; }
    int ModeTab() const { return ModeTab_; }
    bool CloseAfterSave() const { return CloseAfterSave_; }
    bool OptionsLoaded() const { return OptionsLoaded_; }
    DetailsPage* details() const { return details_; }
    SpecialPage* special() const { return special_; }
    // "Animationsgruppen", opened on the group (or where it was); null until first opened.
    void showAnimGroups(int group);
    TVX_Animationsgruppen* animGroups() const { return groups_; }
    // Built on its first showing, or here.
    HelpPanel* helpPanel();

Q_SIGNALS:
    // A button or a load asks for another window; the program start connects it.
    void windowRequested(vexkor::ToolWindow window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowCurrentPanel();
    // F1: the help panel, on the entry of the value whose editor has the focus.
    void showHelpForFocus();

    // Handlers, named as the controls' events.
    void BB_LClick();
    void BB_SClick();
    void BB_VClick();
    void BB_AClick();
    void BB_QClick();
    void BB_IClick();
    void BB_OClick();
    void BB_DVClick();
    void CB_AChange();
    void E_SChange();
    void E_SClick();
    void E_SDblClick();
    void E_SExit();
    void TS_WChange(int index);
    void TS_THChange(int index);

    QPushButton* BB_L = nullptr;
    // The Laden button's menu: open another file, the files opened last, save a copy.
    QToolButton* BB_LM = nullptr;
    QMenu* M_L = nullptr;
    QPushButton* BB_S = nullptr;
    QComboBox* CB_A = nullptr;
    // CB_A's rows, read from the document.
    VehicleNameModel* names_ = nullptr;
    SearchBox* E_S = nullptr;
    QTabBar* TS_W = nullptr;
    QGroupBox* GB_D = nullptr;
    QWidget* P_T_W1 = nullptr;
    QWidget* P_T_W2 = nullptr;
    QWidget* P_T_W3 = nullptr;
    QWidget* P_W4 = nullptr;
    QWidget* P_W5 = nullptr;
    QWidget* P_H = nullptr;
    QTabBar* TS_TH = nullptr;
    QPushButton* BB_A = nullptr;
    QPushButton* BB_Q = nullptr;
    QPushButton* BB_V = nullptr;
    QPushButton* BB_I = nullptr;
    QPushButton* BB_O = nullptr;
    // "Dateien vergleichen".
    QPushButton* BB_DV = nullptr;
    // Undo, redo and the list of changes, in the free part of the right column.
    QPushButton* BB_AE = nullptr;
    QPushButton* BB_RG = nullptr;
    QPushButton* BB_WH = nullptr;
    // Many vehicles at once.
    QPushButton* BB_MF = nullptr;

    void buildControls();
    void buildTitlePanel();
    void showWindowIfLoaded(ToolWindow window);
    void load(const QString& path, bool forThisRun, bool changesAnswered);
    void rememberOpened(const QString& path);
    // Edit fields would take a dropped file as text; the window opens it instead.
    void leaveDropsToWindow();
    void openDroppedFile();
    void fillVehicleBox();
    // A vehicle added at the end, or taken out again.
    void vehicleAdded(int vehicle);
    void vehicleRemoved(int vehicle);
    bool FormCloseQuery();
    void BB_AEClick();
    void BB_MFClick();
    // After an undo or redo: the vehicle it changed, on the page of its value.
    void showUndoneStep();
    void followHistory();
    // Every editor of a page just built gets the one value menu.
    void installValueMenus(QWidget* page);

    ProgramState& state_;
    Settings& settings_;
    ValueHistory& history_;
    DocumentEvents& events_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    Clock clock_;
    // A file opened for this run; empty: "Laden" loads the settings' file.
    QString runFile_;
    // A file dropped, opened once the drop has returned.
    QString droppedFile_;
    QTimer* dropTimer_ = nullptr;
    // Where "Speichern unter" wrote last in this run.
    QString lastCopyFolder_;
    ValueMenu* valueMenu_ = nullptr;
    ValueEditors* editors_ = nullptr;
    DetailsPage* details_ = nullptr;
    SpecialPage* special_ = nullptr;
    TVX_Animationsgruppen* groups_ = nullptr;
    HelpPanel* help_ = nullptr;
    QWidget* P_B = nullptr;
    SvgPicture* I = nullptr;
    QTimer* T_B = nullptr;
    int ValuePage_ = 0;
    int ModeTab_ = 0;
    int SlideStep_ = 1;
    bool CloseAfterSave_ = false;
    bool OptionsLoaded_ = false;
};

} // namespace vexkor
