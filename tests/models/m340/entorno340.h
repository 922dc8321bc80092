/*
 * Sets up what the 340 tests share and turns what they leave behind into plain strings that can be
 * compared whole. A derived fixture calls Entorno340::SetUp first, because the folder, the journal
 * and the declarant's rows are there only after it. The result-window hook fills relacion while
 * the filing runs, and the test reads it afterwards. The readers go back to the disk or the
 * database on each call, so they show the state at that moment.
 */
#pragma once
// A workstation for the 340 books: the accounting application, company 7 with its
// journal catalog qvcon7, its declarant, a filing folder, and readers of the files
// written and of the journal's closing marks.

#include "support/diario_prueba.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "models/entorno_modelos.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QDir>
#include <QFile>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the text and
// not the string element by element.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class Entorno340 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        carpeta = e->familia() + QStringLiteral("/aeat");
        QDir().mkpath(carpeta);
        e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
        Mmain::Valores().RutaInter = carpeta;
        // The result window of the filing: the list it was shown.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            bool ok = false;
            relacion = TextoAnsi::LeeArchivo(p.value(QStringLiteral("Fic")).toString(), &ok)
                           .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            return QVariant();
        });
        CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), 7);
        // The stray blanks in the contact name and phone make a raw copy of them differ from a
        // tidied one.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_telcon, emp_nomcon) "
                                          "VALUES (7, 'C', 'B07000007', 1, '976 55 44 33', '  Luis   Gil ')"),
                           zavo());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_nifrep, dir_finrep) "
                                          "VALUES ('B07000007', 1, 'Almacenes', 'Norte', 'SL', '12345678', ?)"),
                           {QDate(2021, 12, 31)}, zavo());
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        // Registered by derived fixtures, not here. Both hooks capture the fixture, so they must
        // go before it is destroyed.
        AccionesPrincipal::Quita(QStringLiteral("FrmCodE303"));
        EntornoModelo::TearDown();
    }

    QString zavo() { return db->conn(QStringLiteral("zavoruzadi")); }
    QString diario() { return db->conn(QStringLiteral("qvcon7")); }
    void fila(const QString &tabla, const QVariantMap &f) { InsertaFila(diario(), tabla, f); }

    // The records of a file of 500 characters each followed by CR LF.
    static QStringList registros(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray b = f.readAll();
        // An empty file passes and gives an empty list. A bad size does not stop the reading: 1010
        // bytes fail here, yet the loop still returns two records and drops the last 6 bytes.
        EXPECT_EQ(b.size() % 502, 0) << "cada registro 500 bytes y CR LF";
        QStringList r;
        for (qsizetype i = 0; i + 502 <= b.size(); i += 502) {
            EXPECT_EQ(b.mid(i + 500, 2), QByteArray("\r\n"));
            // Cut as bytes and decoded afterwards, so 500 counts bytes of the file.
            r << TextoAnsi::Decodifica(b.mid(i, 500));
        }
        return r;
    }

    // Every closing mark of the journal: the lines' cierrei and the subsidies' feccie.
    QStringList marcas()
    {
        // A line closed in May reads "D1/1 2021-05-31" and an open one "D3/1 -".
        QStringList r;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dia_asien, dia_lin, cierrei FROM diario ORDER BY dia_asien, dia_lin"), {}, diario());
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("D%1/%2 %3").arg(rs.campo(0).entero()).arg(rs.campo(1).entero()).arg(fecha(rs.campo(2)));
        ModSQL::AbreRs(rs, QStringLiteral("SELECT apte, feccie FROM libsub ORDER BY apte"), {}, diario());
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("S%1 %2").arg(rs.campo(0).entero()).arg(fecha(rs.campo(1)));
        return r;
    }
    static QString fecha(const Valor &v)
    {
        return v.esNulo() || v.esVacio() ? QStringLiteral("-") : QvaRCom::NuloAFecha(v).toString(Qt::ISODate);
    }
    // The stored 340s: company, month, state, lock, declaration number.
    QStringList filas340()
    {
        // Empty columns keep their separators: a row with only list G reads "9/5M G
        // B09000009/1", with three blanks.
        QStringList r;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, per, mensu, list, bloqueo, njust, decla, cif, ndir FROM mod340 ORDER BY emp, per"),
                       {}, modelos());
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1/%2%3 %4%5 %6 %7 %8/%9")
                     .arg(rs.campo(0).entero())
                     .arg(rs.campo(1).entero())
                     .arg(QvaRCom::NuloACadena(rs.campo(2)), QvaRCom::NuloACadena(rs.campo(3)),
                          QvaRCom::NuloACadena(rs.campo(4)), QvaRCom::NuloACadena(rs.campo(5)),
                          QvaRCom::NuloACadena(rs.campo(6)), QvaRCom::NuloACadena(rs.campo(7)))
                     .arg(rs.campo(8).entero());
        return r;
    }
    QString ficheroDe(int emp, int per)
    {
        // Only company and period select the row, not the year; without a row the result is empty.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT nfic FROM mod340 WHERE emp = ? AND per = ?"), {emp, per}, modelos());
        return rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(0));
    }

    QString carpeta;
    // Keeps the last list until the hook runs again, so a test expecting none clears it first.
    QStringList relacion;
};

// A blank record with the given texts at their 1-based positions.
inline QString Registro500(std::initializer_list<std::pair<int, QString>> campos)
{
    // The length stays 500 only while each text ends by position 500; a later text overwrites an
    // earlier one.
    QString r(500, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, texto.size(), texto);
    return r;
}
// Longer texts are cut: "ABCDE" at width 4 gives "ABCD".
inline QString Relleno(const QString &s, int ancho) { return s.leftJustified(ancho, QLatin1Char(' '), true); }
