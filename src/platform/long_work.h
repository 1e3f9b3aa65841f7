#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace vexkor {

// A progress dialog (German texts) for work that may take long on big inputs. It is made
// only when the work has lasted a moment and appears only once the work looks like lasting
// longer than half a second; while it is shown the
// windows keep painting and input goes only to it, so its "Abbrechen" is the one thing the
// user can do.
class LongWork {
public:
    enum class Cancel { Offered, NotOffered };
    LongWork(QWidget* parent, const QString& title, const QString& label,
             Cancel cancel = Cancel::Offered);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Tells how far the work has come; false once the user has cancelled it.
    bool progress(qint64 done, qint64 total);
    bool cancelled() const;

    // How long work must look like lasting before the dialog appears; a tenth of it is the
    // time between two paintings of the bar (tests set 0: the dialog at once, every report).
    static void setShowAfter(int milliseconds);

private:
    struct Pending;
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace vexkor
