// The 131 AEAT file on both engines: a taxpayer with two companies and a
// co-owner share, seven activities, gives one frame of 1,097 characters worked
// out by hand from the record design; the declaration type, the days option,
// the IBAN; a draft row that changes nothing stored; only written taxpayers change state.

#include "data/registros_anuales.h"
#include "models/comun/fichero_aeat.h"
#include "models/m130/entorno130.h"
#include "models/m131/cls131.h"
#include "models/m131/fichero131.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// SetUp stores one taxpayer's three returns of the first quarter, two from his own companies and
// one as co-owner of company 9, and the tests turn them into a file, a listing or a draft. The
// generator gathers all the rows of a taxpayer into a single frame, so the expected text is
// assembled field by field with the small helpers, independently of the generator. The mode in the
// options decides what is stored afterwards: "I" and "L" change the state of the rows, "B" fills
// bor131 only. One test calls Trama131 directly to reach cases that the stored rows do not give.
class Fichero131 : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("O"));
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        QDir().mkpath(e->raiz() + QStringLiteral("/AEAT"));
        ValoresDeArranque();
        direccion(nif, QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("ANA"));
        empresa(1, QStringLiteral("O"), nif);
        empresa(2, QStringLiteral("O"), nif);
        empresa(9, QStringLiteral("O"), QStringLiteral("E99999999"));
        rama(1, 1, 3, 3, "N", "S");
        rama(2, 1, 3, 3, "N", "S");
        rama(9, 1, 3, 3, "N", "S");
        comunero(QStringLiteral("O"), 9, 1, nif, 40);
        // The second co-owner holds the other 60 but has no 131 row, so he must not add a taxpayer
        // to the count.
        comunero(QStringLiteral("O"), 9, 2, QStringLiteral("22222222J"), 60);
        // Seven activities: three in company 1, two in company 2, two in the share.
        fila(1, QString(), {{"659.4", 1000, 4}, {"721.2", 2000, 4}, {"999", 500, 2}}, 10);
        fila(2, QString(), {{"6531", 300, 4}, {"7224", 100, 4}}, 0);
        fila(9, nif, {{"6471", 400, 2}, {"6472", 50, 3}}, 5);
    }
    struct Act { const char *iae; double cuo, porc; };
    // An empty dni means the company's own return. Company 9 is the entity, so its row carries the
    // entity's NIF in Cif and the taxpayer's in CifComu.
    void fila(int emp, const QString &dni, const QList<Act> &acts, double c08)
    {
        Cls131 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = 1;
        r.Cif = emp == 9 ? QStringLiteral("E99999999") : nif;
        r.Ndir = QStringLiteral("1");
        r.CifComu = dni;
        r.NdirComu = dni.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        for (int i = 0; i < acts.size(); ++i) {
            // The activity accessors count from 1 and return references, so they can be assigned
            // to.
            r.Iae(i + 1) = QString::fromLatin1(acts[i].iae);
            r.Cuo(i + 1) = acts[i].cuo;
            r.Porc(i + 1) = acts[i].porc;
            // Each yield is rounded to cents by itself, as in 50 * 3 / 100 = 1.5, and the frame
            // adds up these rounded amounts.
            r.Rdo(i + 1) = QvaRCom::Redondea(acts[i].cuo * acts[i].porc / 100, 2);
        }
        r.C08 = c08;
        r.GrabarMod(false);
    }
    // An amount of the design: the sign position ("N" or "0"), then the integer digits
    // after it and 2 decimals (15 + 2: 17 characters; 3 + 2: 5).
    static QString importe(double v, int enteros = 15)
    {
        // Rounding to whole cents avoids losing one to binary fractions. 155.5 becomes 15550,
        // padded to 16 digits after the sign position; a percentage of 4 with three integer digits
        // becomes 00400.
        const qint64 centimos = qRound64(qAbs(v) * 100);
        return (v < 0 ? QStringLiteral("N") : QStringLiteral("0")) + QStringLiteral("%1").arg(centimos, enteros + 1, 10, QLatin1Char('0'));
    }
    static QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
    // Pads with blanks and also cuts what is too long, so a field always has its exact width and
    // those after it keep their place.
    static QString izquierda(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
    // Read as Latin-1, one byte is one character, so positions in the text are positions in the
    // file. A file that cannot be opened gives an empty text and the comparison fails.
    static QString leido(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    Gen131::OpcionesFichero131 opciones(const QString &modo)
    {
        Gen131::OpcionesFichero131 o;
        o.desde = 1;
        o.hasta = 9;
        o.trimestre = 1;
        o.modo = modo;
        o.tipo = QStringLiteral("I");
        o.efectivo = QStringLiteral("S");
        o.reducirDias = true;
        o.fechaPresentacion = QDate(2021, 4, 20);
        return o;
    }
    // Initialised with the object, so it already has its value when SetUp uses it.
    const QString nif = QStringLiteral("11111111H");
    GuionDocumentos g;
};

TEST_P(Fichero131, TramaDeUnContribuyenteConSieteActividadesCalculadaAMano)
{
    // The installed version "08.0215": its number after the point goes in the frame.
    {
        // Written before generating, as the auxiliary record takes its number from here. The inner
        // block closes the file, so its content is on disk by then.
        QFile v(Mmain::FicheroVersion());
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("08.0215\r\n");
    }
    QString ultimo;
    int n = 0;
    ASSERT_TRUE(Gen131::GeneraFichero131(opciones(QStringLiteral("I")), ultimo, &n));
    // One file for the taxpayer of the three rows.
    EXPECT_EQ(n, 1) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString t = leido(ultimo);
    // Lines: 6594, 7212, 999 (only the first line writes it "---"), 6531;
    // the fifth the sum of 7224, 6471 and 6472 with the last one's epigraph and percentage.
    struct L { const char *iae; double cuo, porc, rdo; } lineas[] = {
        {"6594", 1000, 4, 40}, {"7212", 2000, 4, 80}, {"999", 500, 2, 10}, {"6531", 300, 4, 12}, {"6472", 550, 3, 13.5}};
    QString p = QStringLiteral("<T13101000> ") + QStringLiteral("I") + nif + izquierda(QStringLiteral("GARCIA LOPEZ"), 60)
              + izquierda(QStringLiteral("ANA"), 20) + QStringLiteral("20211T");
    // The fifth line adds three activities: 100 + 400 + 50 = 550, with yields 4 + 8 + 1.5 = 13.5.
    // The yield is the sum of the parts and not 3 % of 550, which would be 16.5.
    for (const L &l : lineas)
        p += izquierda(QString::fromLatin1(l.iae), 4) + importe(l.cuo) + importe(l.porc, 3) + importe(l.rdo);
    // 01 4350, 02 155.5, 07 155.5, 08 15 (10 + 5), 10 140.5, no minoration nor housing option: 13 and 15 140.5.
    for (double c : {4350.0, 155.5, 0.0, 0.0, 0.0, 0.0, 155.5, 15.0, 0.0, 140.5, 0.0, 0.0, 140.5, 0.0, 140.5})
        p += importe(c);
    // The tail in order: 34 blanks for the account, a blank mark and 13 more for an earlier
    // return's receipt, the "1" of the days option and the filler.
    p += blancos(34) + QStringLiteral(" ") + blancos(13) + QStringLiteral("1") + blancos(112) + QStringLiteral("</T13101000>");
    // The auxiliary record: the version number and the developer's NIF.
    const QString aux = QStringLiteral("<AUX>") + blancos(70) + QStringLiteral("0215") + blancos(4)
                      + QStringLiteral("B00000000") + blancos(213) + QStringLiteral("</AUX>");
    const QString esperada = QStringLiteral("<T131020211T0000>") + aux + p + QStringLiteral("</T131020211T0000>");
    // The length adds up as 17 for the opening tag, 311 for the auxiliary record, 751 for the page
    // and 18 for the closing tag.
    EXPECT_EQ(esperada.length(), 1097);
    EXPECT_EQ(t, esperada);
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, dni, list, bloqueo")),
              (QStringList{QStringLiteral("1.00||T|S"), QStringLiteral("2.00||T|S"), QStringLiteral("9.00|") + nif + QStringLiteral("|T|S")}));
    // The total is a single row under the taxpayer's own NIF in both cif and dni, although one of
    // the three returns belongs to the entity.
    EXPECT_EQ(filas(QStringLiteral("mod131res"), QStringLiteral("cif, dni, ingre, c02"), QStringLiteral("1 = 1"), QStringLiteral("dni")),
              QStringList{nif + QLatin1Char('|') + nif + QStringLiteral("|140.50|155.50")});
}

TEST_P(Fichero131, TipoDiasEIban)
{
    Cls131 r;
    // The requested type "U" survives only with a positive result in mode "I". Zero gives "N", and
    // so does -0.004, which is zero in cents; -5 gives "B" in the third quarter but "N" in the
    // fourth. The days mark is written in the first quarter only, as "1" or "0".
    struct Caso { double ingre; int per; const char *modo; bool dias; const char *tipo, *marca; } casos[] = {
        {0, 1, "I", true, "N", "1"}, {-0.004, 1, "I", false, "N", "0"}, {-5, 3, "I", false, "B", " "},
        {-5, 4, "I", false, "N", " "}, {5, 2, "I", false, "U", " "}, {5, 2, "L", false, " ", " "},
    };
    for (const Caso &c : casos) {
        r.Ingre = c.ingre;
        r.Per = c.per;
        Gen131::OpcionesFichero131 o = opciones(QString::fromLatin1(c.modo));
        o.tipo = QStringLiteral("U");
        o.efectivo = QStringLiteral("N");
        o.reducirDias = c.dias;
        o.complementaria = QStringLiteral("S");
        o.justificante = QStringLiteral("1310000000009");
        // The 95 dots fill the place of the NIF (9), surname (60), first name (20), year and
        // period (6), which this test does not look at.
        const QString t = Gen131::Trama131(r, QString(95, QLatin1Char('.')), o, QStringLiteral("ES7620770024003102575766"));
        ASSERT_EQ(t.length(), 1097);
        // Skips the opening tag and the auxiliary record, so the offsets below count from the
        // start of the page. The type is at 12, just after the page tag and its blank.
        const QString p = t.mid(17 + 311);
        EXPECT_EQ(p.mid(12, 1), QString::fromLatin1(c.tipo)) << c.ingre << c.modo;
        EXPECT_EQ(p.mid(578, 34).trimmed(), QStringLiteral("ES7620770024003102575766"));
        EXPECT_EQ(p.mid(612, 14), QStringLiteral("X1310000000009"));
        EXPECT_EQ(p.mid(626, 1), QString::fromLatin1(c.marca)) << c.per;
    }
}

TEST_P(Fichero131, BorradorSinCambiosYSoloCambiaQuienSeEscribe)
{
    QString ultimo;
    int n = 0;
    Gen131::OpcionesFichero131 o = opciones(QStringLiteral("B"));
    // The range names company 1 alone, yet the draft has 4350 in c01, the sum over all the
    // taxpayer's rows, the share in company 9 included.
    o.desde = o.hasta = 1;
    o.cifDeclarante = nif;
    o.efectivo = QString();
    ASSERT_TRUE(Gen131::GeneraFichero131(o, ultimo, &n));
    // The second run must replace the draft of the first: bor131 still holds one row for the
    // taxpayer.
    ASSERT_TRUE(Gen131::GeneraFichero131(o, ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(filas(QStringLiteral("bor131"), QStringLiteral("cif, usu, nome, c01, ingre, iae5"), QStringLiteral("1 = 1"), QStringLiteral("cif")),
              QStringList{nif + QLatin1Char('|') + Mmain::Valores().EquipoSql + QStringLiteral("|GARCIA LOPEZ ANA|4350.00|140.50|6472")});
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("list, bloqueo")),
              (QStringList{QStringLiteral("G|N"), QStringLiteral("G|N"), QStringLiteral("G|N")}));
    EXPECT_TRUE(filas(QStringLiteral("mod131res"), QStringLiteral("dni"), QStringLiteral("1 = 1"), QStringLiteral("dni")).isEmpty());
    // A listing of company 9 alone writes the taxpayer of its share, with all his rows.
    Gen131::OpcionesFichero131 l = opciones(QStringLiteral("L"));
    // Company 9 leads to its co-owner, and from him to companies 1 and 2, outside the range. All
    // three rows take "L" and the presentation date from the options.
    l.desde = l.hasta = 9;
    ASSERT_TRUE(Gen131::GeneraFichero131(l, ultimo, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, list, fecpres")),
              (QStringList{QStringLiteral("1.00|L|2021-04-20"), QStringLiteral("2.00|L|2021-04-20"),
                           QStringLiteral("9.00|L|2021-04-20")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Fichero131, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
