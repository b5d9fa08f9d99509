#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <new>
#include <optional>

namespace plattform {

// Errors end the running event handler and are shown in the program's error
// box; the message is kept as the user reads it, without the final full stop.
class Fehler : public std::exception {
public:
    explicit Fehler(QString meldung);

    const QString& Meldung() const noexcept { return meldung_; }
    const char* what() const noexcept override;

private:
    QString meldung_;
    QByteArray utf8_;
};

// A text that is not a whole number in the 32-bit signed range.
class Konvertierungsfehler final : public Fehler {
public:
    explicit Konvertierungsfehler(const QString& text);
};

// A size or index outside what the data can address.
class Bereichsfehler final : public Fehler {
public:
    Bereichsfehler();
};

// The step listing cannot take another line.
class Einfuegefehler final : public Fehler {
public:
    Einfuegefehler();
};

// The message of the error box for an allocation that failed.
QString Speichermangel_Meldung();

// The message of the error box for the exception being handled; called only
// from a catch block.
QString Aktuelle_Fehlermeldung();

// Runs handler; the message of the error that ended it, as the error box
// shows it, or nothing when it ended normally. Windows run their handlers
// through it so that no error crosses Qt's event dispatch.
template <typename Handler>
std::optional<QString> Fehler_Von(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        return Aktuelle_Fehlermeldung();
    }
    return std::nullopt;
}

} // namespace plattform
