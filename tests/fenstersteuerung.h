#pragma once

#include "testfield/testfeld.h"
#include "tests/textausgabe.h"
#include "window/tform1.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The items of "Testfeld".
using Testfeld = testfeld::Modus;

// Drives one window through its controls, found by their object names.
class Fenstersteuerung {
public:
    explicit Fenstersteuerung(TForm1& form);

    template <typename T>
    T* c(const QString& name) const
    {
        // A control that is missing ends the test, which would otherwise go
        // on to use it.
        T* widget = fenster_->findChild<T*>(name);
        if (!widget)
            throw std::runtime_error(std::string("no ") + T::staticMetaObject.className() + " named "
                                     + name.toStdString());
        return widget;
    }

    void Klick(const QString& name);

    // Sets the text as a paste would, past any key filter.
    void Text(const QString& edit, const QString& text);
    QString Text(const QString& edit) const;

    void Modus(Testfeld modus);
    void Schritte(bool an);
    void Skalierung(bool an);

    QStringList Zeilen(const QString& ansicht) const;
    bool Aktiv(const QString& name) const;

    // Generates a field: chooses the mode, sets "Anzahl" and, in mode
    // "Zufällig", the bounds, then clicks "Zahlen erzeugen".
    void Feld_Erzeugen(Testfeld modus, int anzahl, const QString& minimum = QStringLiteral("0"),
                       const QString& maximum = QStringLiteral("440"));
    // Generates a field of the given values through the own-entry dialog.
    void Eigenes_Feld(const QStringList& werte);

protected:
    // For a fixture whose window only comes to exist in SetUp.
    Fenstersteuerung() = default;
    void Steuern(TForm1* form);

private:
    TForm1* fenster_ = nullptr;
};

// The object names of the window's sort buttons, in the order it locks them.
QStringList Sortierknoepfe();

// Where Tab goes from the first radio item after a generation, which has
// disabled "Zahlen erzeugen" and "Skalierung": the window's tab order as laid
// out, written here once from outside the layout file.
QStringList Tabfolge_Nach_Dem_Erzeugen();

// The texts of the boxes the platform recorded instead of showing them.
std::vector<QString> Meldungstexte();

// Dialogs are recorded, not shown, and the program's end and the memory
// it sees are back to normal after each test.
class PlattformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A shown window for each test.
class FensterTest : public PlattformTest, public Fenstersteuerung {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TForm1> form;
};
