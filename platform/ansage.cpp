#include "platform/ansage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <utility>

using namespace Qt::StringLiterals;

namespace plattform {

namespace {

Ansagehoerer& Hoerer()
{
    static Ansagehoerer hoerer;
    return hoerer;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The status bar around the notifications, and the notifications: plain
// widgets of no size, told apart from others by their object names.
const QString Leistenname = u"Ansageleiste"_s;
const QString Meldungsname = u"Ansage"_s;
const char* const Kennzeichen = "ordnariumAnsage";

QAccessibleInterface* Zugangsfabrik(const QString&, QObject* objekt)
{
    auto* w = qobject_cast<QWidget*>(objekt);
    if (!w || !w->property(Kennzeichen).isValid())
        return nullptr;
    return new QAccessibleWidget(w,
                                 w->objectName() == Leistenname ? QAccessible::StatusBar : QAccessible::Notification);
}

QWidget* Unsichtbar(QWidget* w, const QString& name)
{
    w->setObjectName(name);
    w->setProperty(Kennzeichen, true);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->setGeometry(0, 0, 0, 0);
    // Qt may have made the widget's interface as it was being built, before
    // it was marked; that one would stay.
    if (QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        zugang && zugang->role() != QAccessible::StatusBar && zugang->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(zugang));
    return w;
}

// Orca reads a notification's name when it comes to the event, which can be
// after the program has named it anew; so the texts of one turn of the
// event loop go out together, and each announcement takes the next of a few
// notifications in turn.
class Ansageleiste final : public QWidget {
public:
    explicit Ansageleiste(QWidget* fenster)
        : QWidget(fenster)
    {
        Unsichtbar(this, Leistenname);
        for (QWidget*& m : meldungen_) {
            m = Unsichtbar(new QWidget(this), Meldungsname);
            m->hide();
        }
        show();
    }

    void Sagen(const QString& text)
    {
        if (wartend_.isEmpty())
            QTimer::singleShot(0, this, [this] { Zeigen(); });
        else if (wartend_.back().isLetterOrNumber())
            wartend_ += u". "_s;
        else
            wartend_ += u' ';
        wartend_ += text;
    }

private:
    void Zeigen()
    {
        QWidget* m = meldungen_[naechste_];
        naechste_ = (naechste_ + 1) % meldungen_.size();
        m->hide();
        m->setAccessibleName(wartend_);
        wartend_.clear();
        m->show();
    }

    QString wartend_;
    std::array<QWidget*, 8> meldungen_{};
    std::size_t naechste_ = 0;
};

Ansageleiste& Leiste(QWidget* fenster)
{
    // Installed after the application's own, which answers for every plain
    // widget and is asked after the factories that came later.
    static const bool fabrik = (QAccessible::installFactory(&Zugangsfabrik), true);
    Q_UNUSED(fabrik);
    for (QWidget* w : fenster->findChildren<QWidget*>(Leistenname, Qt::FindDirectChildrenOnly))
        if (auto* leiste = dynamic_cast<Ansageleiste*>(w))
            return *leiste;
    return *new Ansageleiste(fenster);
}
#else
// Orca 48 drops an announcement that follows the program's previous one
// within a tenth of a second, unless it comes from the focus; the lanes that
// finish in one picture of a race and the result after them were lost but
// the first. So an announcement about a control without the focus waits for
// the end of the turn of the event loop, the texts of that turn go out
// together, and they go out no sooner than Abstand after the last such
// announcement. One about the focus goes out at once, unless others wait,
// which it then joins, so that the order stays.
class Ansagewarteschlange final : public QObject {
public:
    void Sagen(QWidget& bei, const QString& text)
    {
        // Texts of a window that closed are not heard in the next one.
        if (!quelle_ && !fenster_)
            wartend_.clear();
        if (wartend_.isEmpty() && bei.hasFocus()) {
            Senden(bei, text);
            return;
        }
        if (!geplant_) {
            geplant_ = true;
            QTimer::singleShot(Wartezeit(), this, [this] { Zeigen(); });
        }
        if (!wartend_.isEmpty())
            wartend_ += wartend_.back().isLetterOrNumber() ? u". "_s : u" "_s;
        wartend_ += text;
        if (!quelle_ || bei.hasFocus()) {
            quelle_ = &bei;
            fenster_ = bei.window();
        }
    }

private:
    static constexpr int Abstand = 150;

    int Wartezeit() const
    {
        return zuletzt_.isValid() && zuletzt_.elapsed() < Abstand ? Abstand - static_cast<int>(zuletzt_.elapsed()) : 0;
    }

    void Zeigen()
    {
        geplant_ = false;
        const QString text = std::exchange(wartend_, {});
        // The control the texts were about may have gone while they waited;
        // its window tells them then.
        QWidget* bei = quelle_ ? quelle_.data() : fenster_.data();
        quelle_ = nullptr;
        fenster_ = nullptr;
        if (bei && !text.isEmpty() && bei->window()->isVisible() && QAccessible::isActive())
            Senden(*bei, text);
    }

    void Senden(QWidget& bei, const QString& text)
    {
        if (!bei.hasFocus())
            zuletzt_.start();
        QAccessibleAnnouncementEvent ansage(&bei, text);
        QAccessible::updateAccessibility(&ansage);
    }

    QString wartend_;
    QPointer<QWidget> quelle_;
    QPointer<QWidget> fenster_;
    QElapsedTimer zuletzt_;
    bool geplant_ = false;
};

Ansagewarteschlange& Warteschlange()
{
    static auto* schlange = new Ansagewarteschlange;
    return *schlange;
}
#endif

} // namespace

void Ansagen(QWidget* bei, const QString& text)
{
    if (!bei || text.isEmpty())
        return;
    if (Hoerer())
        Hoerer()(*bei, text);
    QWidget* fenster = bei->window();
    if (!fenster->isVisible() || !QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Warteschlange().Sagen(*bei, text);
#else
    Leiste(fenster).Sagen(text);
#endif
}

void Beschreibung_Ansagen(QWidget* bei, const QString& text)
{
    if (!bei)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const bool spricht = bei->hasFocus() && bei->accessibleDescription() != text;
    bei->setAccessibleDescription(text);
    if (spricht) {
        if (Hoerer())
            Hoerer()(*bei, text);
        return;
    }
#else
    bei->setAccessibleDescription(text);
#endif
    Ansagen(bei, text);
}

void Auswahl_Hoerbar(QComboBox& box)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const auto wert = [&box] {
        if (box.accessibleDescription() != box.currentText())
            box.setAccessibleDescription(box.currentText());
    };
    wert();
    QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box, wert] {
        wert();
        // Only what the user changed: a box filled anew stays silent.
        if (box.hasFocus())
            Ansagen(&box, box.currentText());
    });
#else
    Q_UNUSED(box);
#endif
}

void Ansagen_Mithoeren(Ansagehoerer hoerer)
{
    Hoerer() = std::move(hoerer);
}

} // namespace plattform
