#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next dialog or menu of one kind once it is shown, the way a
// user would. It looks for it from the event loop that the dialog runs, so it
// is armed before the call that shows it; it gives up after five seconds, so
// that a dialog that never comes fails the test instead of hanging it.
// Whatever the answer did, the dialog does not stay open.
class Dialogbeantworter final : public QObject {
public:
    using Finden = QWidget* (*)();

    explicit Dialogbeantworter(std::function<void(QWidget*)> antwort,
                               const QMetaObject& art = QWidget::staticMetaObject,
                               Finden finden = &QApplication::activeModalWidget);

    bool Beantwortet() const { return beantwortet_; }
    // For an answer armed inside another one, which ends before the dialog
    // it waits for comes: it goes once it has answered or given up.
    void Danach_Loeschen() { loeschen_ = true; }

private:
    void Nachsehen();
    void Enden();

    std::function<void(QWidget*)> antwort_;
    const QMetaObject& art_;
    Finden finden_;
    QTimer takt_;
    QElapsedTimer uhr_;
    bool beantwortet_ = false;
    bool loeschen_ = false;
};

// Answers the next W that finden finds, with antwort(W*); the answerer lives
// on its own until then.
template <typename W, typename Antwort>
void Beantworte(Antwort antwort, Dialogbeantworter::Finden finden = &QApplication::activeModalWidget)
{
    auto* beantworter =
        new Dialogbeantworter([antwort](QWidget* w) { antwort(static_cast<W*>(w)); }, W::staticMetaObject, finden);
    beantworter->setParent(qApp);
    beantworter->Danach_Loeschen();
}
