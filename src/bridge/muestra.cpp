/*
 * Fills a database with invented companies, people, journals and tax tables that come out the same
 * for the same seed. Construye makes one Constructor per year, and its construye runs the steps in
 * a fixed order. Names and most amounts come from one shared number sequence, so an extra or
 * missing draw changes all that follows it. Rows are gathered in Filas as SQL literals and written
 * by deleting the sample's own keys and inserting again, which lets a build be repeated. The
 * closing steps read back companies and activities that earlier steps wrote, so they cannot be
 * moved forward.
 */
#include "bridge/muestra.h"

#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/vnif.h"
#include "bridge/actualiza_contabilidad.h"
#include "bridge/apartado_iva.h"
#include "bridge/mascara_inmob.h"
#include "sibling/esquema_hermanos.h"

#include <QDate>
#include <cmath>
#include <tuple>
#include <utility>
#include <QList>
#include <QMap>

namespace Muestra {

namespace {

// Small generator of our own: the same numbers on every platform and library.
class Azar {
public:
    // Multiplying the seed sets neighbouring seeds far apart, and the fixed term gives seed 0 a
    // starting state other than 0.
    explicit Azar(quint32 semilla) : s_(0x9E3779B97F4A7C15ull ^ (quint64(semilla) * 0xBF58476D1CE4E5B9ull)) {}
    // The state advances by one multiplication and one addition, and the number handed out is a
    // mixed copy of it. Unsigned 64-bit arithmetic wraps by the rules of the language, which is
    // what makes the result equal on all platforms. A change to any step here changes the whole
    // sample.
    quint32 siguiente()
    {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        quint64 z = s_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // The upper half of the mixed value is returned.
        return quint32((z ^ (z >> 31)) >> 32);
    }
    // Both ends are included: entre(0, 9) takes the remainder of 10 and can give 0 and 9. It needs
    // a not greater than b, since a range of size 0 would divide by zero. One number is drawn on
    // each call, even when a equals b.
    int entre(int a, int b) { return a + int(siguiente() % quint32(b - a + 1)); }
    // Picks by position, so the list must not be empty, and its length and order decide what a
    // given seed yields.
    template <class T> const T &uno(const QList<T> &l) { return l.at(entre(0, int(l.size()) - 1)); }
    // Text and not a number, because the leading digits may be zeros that an account number has to
    // keep. Draws n numbers.
    QString digitos(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(QLatin1Char('0' + entre(0, 9)));
        return s;
    }

private:
    // The whole memory of the generator: copying an Azar copies its place in the sequence, which
    // is why helpers take it by reference.
    quint64 s_;
};

// A town with its codes as numbers; each table that stores them pads them in its own way, as
// direccion and referencias do.
struct Poblacion {
    int provincia;
    int municipio;     // number within the province
    QString nombre;
    QString cpostal;
};

// Drawn from by position in persona, so adding, removing or moving a town changes the places of
// the whole sample. The province number must be a valid position, counted from 1, in provincias.
const QList<Poblacion> &poblaciones()
{
    static const QList<Poblacion> p{
        {28, 79, QStringLiteral("MADRID"), QStringLiteral("28001")},
        {8, 19, QStringLiteral("BARCELONA"), QStringLiteral("08001")},
        {46, 250, QStringLiteral("VALENCIA"), QStringLiteral("46001")},
        {41, 91, QStringLiteral("SEVILLA"), QStringLiteral("41001")},
        {50, 297, QStringLiteral("ZARAGOZA"), QStringLiteral("50001")},
        {29, 67, QStringLiteral("MALAGA"), QStringLiteral("29001")},
        {30, 30, QStringLiteral("MURCIA"), QStringLiteral("30001")},
        {48, 20, QStringLiteral("BILBAO"), QStringLiteral("48001")},
        {20, 69, QStringLiteral("DONOSTIA-SAN SEBASTIAN"), QStringLiteral("20001")},
        {31, 201, QStringLiteral("PAMPLONA"), QStringLiteral("31001")},
        {15, 30, QStringLiteral("A CORUÑA"), QStringLiteral("15001")},
        {47, 186, QStringLiteral("VALLADOLID"), QStringLiteral("47001")},
        {3, 14, QStringLiteral("ALICANTE"), QStringLiteral("03001")},
        {33, 44, QStringLiteral("OVIEDO"), QStringLiteral("33001")},
        {18, 87, QStringLiteral("GRANADA"), QStringLiteral("18001")},
        {1, 59, QStringLiteral("VITORIA-GASTEIZ"), QStringLiteral("01001")},
    };
    return p;
}

const QStringList &provincias()
{
    // The position is the code: the name of province p stands at p - 1, so MADRID, 28, is at index
    // 27. The order therefore cannot be changed, nor an entry left out.
    static const QStringList p{
        QStringLiteral("ARABA/ALAVA"), QStringLiteral("ALBACETE"), QStringLiteral("ALICANTE"),
        QStringLiteral("ALMERIA"), QStringLiteral("AVILA"), QStringLiteral("BADAJOZ"),
        QStringLiteral("ILLES BALEARS"), QStringLiteral("BARCELONA"), QStringLiteral("BURGOS"),
        QStringLiteral("CACERES"), QStringLiteral("CADIZ"), QStringLiteral("CASTELLON"),
        QStringLiteral("CIUDAD REAL"), QStringLiteral("CORDOBA"), QStringLiteral("A CORUÑA"),
        QStringLiteral("CUENCA"), QStringLiteral("GIRONA"), QStringLiteral("GRANADA"),
        QStringLiteral("GUADALAJARA"), QStringLiteral("GIPUZKOA"), QStringLiteral("HUELVA"),
        QStringLiteral("HUESCA"), QStringLiteral("JAEN"), QStringLiteral("LEON"),
        QStringLiteral("LLEIDA"), QStringLiteral("LA RIOJA"), QStringLiteral("LUGO"),
        QStringLiteral("MADRID"), QStringLiteral("MALAGA"), QStringLiteral("MURCIA"),
        QStringLiteral("NAVARRA"), QStringLiteral("OURENSE"), QStringLiteral("ASTURIAS"),
        QStringLiteral("PALENCIA"), QStringLiteral("LAS PALMAS"), QStringLiteral("PONTEVEDRA"),
        QStringLiteral("SALAMANCA"), QStringLiteral("SANTA CRUZ DE TENERIFE"), QStringLiteral("CANTABRIA"),
        QStringLiteral("SEGOVIA"), QStringLiteral("SEVILLA"), QStringLiteral("SORIA"),
        QStringLiteral("TARRAGONA"), QStringLiteral("TERUEL"), QStringLiteral("TOLEDO"),
        QStringLiteral("VALENCIA"), QStringLiteral("VALLADOLID"), QStringLiteral("BIZKAIA"),
        QStringLiteral("ZAMORA"), QStringLiteral("ZARAGOZA"), QStringLiteral("CEUTA"),
        QStringLiteral("MELILLA"),
    };
    return p;
}

// Numeric code and two-letter key.
const QList<QPair<QString, QString>> &paises()
{
    // The numeric codes are kept as text because some begin with zero, as 056 and 032 do.
    static const QList<QPair<QString, QString>> p{
        {QStringLiteral("724"), QStringLiteral("ES")}, {QStringLiteral("250"), QStringLiteral("FR")},
        {QStringLiteral("276"), QStringLiteral("DE")}, {QStringLiteral("620"), QStringLiteral("PT")},
        {QStringLiteral("380"), QStringLiteral("IT")}, {QStringLiteral("056"), QStringLiteral("BE")},
        {QStringLiteral("528"), QStringLiteral("NL")}, {QStringLiteral("826"), QStringLiteral("GB")},
        {QStringLiteral("756"), QStringLiteral("CH")}, {QStringLiteral("840"), QStringLiteral("US")},
        {QStringLiteral("484"), QStringLiteral("MX")}, {QStringLiteral("032"), QStringLiteral("AR")},
    };
    return p;
}

// This list and the three after it are drawn from by position. One more or one fewer entry changes
// the remainder taken in entre, and with it the names of the whole sample for the same seed.
const QStringList kApellidos{
    QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("MARTINEZ"), QStringLiteral("SANCHEZ"),
    QStringLiteral("PEREZ"), QStringLiteral("GOMEZ"), QStringLiteral("MARTIN"), QStringLiteral("JIMENEZ"),
    QStringLiteral("RUIZ"), QStringLiteral("HERNANDEZ"), QStringLiteral("DIAZ"), QStringLiteral("MORENO"),
    QStringLiteral("ALVAREZ"), QStringLiteral("ROMERO"), QStringLiteral("ALONSO"), QStringLiteral("NAVARRO"),
    QStringLiteral("TORRES"), QStringLiteral("DOMINGUEZ"), QStringLiteral("VAZQUEZ"), QStringLiteral("RAMOS"),
    QStringLiteral("ETXEBERRIA"), QStringLiteral("IBAÑEZ"), QStringLiteral("CASTRO"), QStringLiteral("ORTEGA"),
};
const QStringList kNombres{
    QStringLiteral("ANA"), QStringLiteral("JUAN"), QStringLiteral("MARIA"), QStringLiteral("JOSE"),
    QStringLiteral("CARMEN"), QStringLiteral("ANTONIO"), QStringLiteral("LUCIA"), QStringLiteral("MANUEL"),
    QStringLiteral("ISABEL"), QStringLiteral("FRANCISCO"), QStringLiteral("ELENA"), QStringLiteral("JAVIER"),
    QStringLiteral("PILAR"), QStringLiteral("MIGUEL ANGEL"), QStringLiteral("ROSA MARIA"), QStringLiteral("IÑAKI"),
};
const QStringList kRaices{
    QStringLiteral("TALLERES"), QStringLiteral("CONSTRUCCIONES"), QStringLiteral("DISTRIBUCIONES"),
    QStringLiteral("ASESORES"), QStringLiteral("TRANSPORTES"), QStringLiteral("COMERCIAL"),
    QStringLiteral("INSTALACIONES"), QStringLiteral("SUMINISTROS"), QStringLiteral("HOSTELERIA"),
    QStringLiteral("INFORMATICA"), QStringLiteral("MUEBLES"), QStringLiteral("PANADERIA"),
};
const QStringList kCalles{
    QStringLiteral("MAYOR"), QStringLiteral("REAL"), QStringLiteral("SAN FRANCISCO"), QStringLiteral("DEL SOL"),
    QStringLiteral("LA PAZ"), QStringLiteral("NUEVA"), QStringLiteral("DE LA IGLESIA"), QStringLiteral("ANCHA"),
    QStringLiteral("DEL CARMEN"), QStringLiteral("LOS OLMOS"), QStringLiteral("GRAN VIA"), QStringLiteral("DEL PUERTO"),
};

// These four short helpers turn values into SQL literals, since Filas joins its rows into the text
// of the statement and binds nothing. A text that goes into a row or an IN list has to pass
// through T once, and only once.
QString T(const QString &s) { return ModSQL::Texto(s); }
QString D(const QDate &d) { return ModSQL::Fecha(d); }
QString N(double d) { return ModSQL::Numero(d); }
QString I(qint64 n) { return QString::number(n); }
// It already carries its quotes, so it goes into a row as it is and not through T.
const QString kCero = QStringLiteral("'1900-01-01'");   // the zero date
// The accounting company registered on 10 August of the sample's year.
constexpr int kEmpresaDeAlta = 3;

// Rows of one table, inserted with multi-row statements.
struct Filas {
    // The bare table name; the catalog it belongs to is decided by the connection given to
    // inserta.
    QString tabla;
    QStringList columnas;
    QList<QStringList> valores;

    // The first row fixes the columns, which come out in the alphabetical order of the map's keys.
    // A later row that lacks one of them gets NULL there, and a key that the first row did not
    // have is left out without notice. Rows of one Filas should therefore all carry the same keys.
    void agrega(const QMap<QString, QString> &fila)
    {
        if (columnas.isEmpty())
            columnas = fila.keys();
        QStringList v;
        for (const QString &c : std::as_const(columnas))
            v << fila.value(c, QStringLiteral("NULL"));
        valores << v;
    }
    // Writes in blocks of 200 rows: 450 rows make three statements, of 200, 200 and 50. With no
    // rows the loop does not run, so an empty Filas can be inserted without a check beforehand.
    void inserta(const QString &conn) const
    {
        constexpr int kPorSentencia = 200;
        for (qsizetype i = 0; i < valores.size(); i += kPorSentencia) {
            QStringList grupos;
            for (qsizetype j = i; j < std::min(valores.size(), i + kPorSentencia); ++j)
                grupos << QLatin1Char('(') + valores.at(j).join(QLatin1Char(',')) + QLatin1Char(')');
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(tabla, columnas.join(QLatin1Char(',')), grupos.join(QLatin1Char(','))),
                               conn);
        }
    }
};

// Joins literals for an IN list. An empty list would give "IN ()", which is not valid SQL, so a
// list that can turn out empty is checked before, as puenteComunes does with its properties.
QString lista(const QStringList &literales) { return literales.join(QLatin1Char(',')); }

// For an entity the whole company name goes in ape1, while ape2 and nom stay empty; direccion
// relies on this when it fills the business name.
struct Persona {
    QString nif;
    bool entidad = false;
    QString ape1, ape2, nom;
    Poblacion pob;
    QString calle, numero, telefono;
};

// Control digits of a Spanish bank account (entity+office, then account).
QString digitoCcc(const QString &diez)
{
    // The weight of each of the ten positions. The argument must have ten digits, which is why
    // bank and office, only eight, come with "00" in front.
    static const int pesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int s = 0;
    for (int i = 0; i < 10; ++i)
        s += (diez.at(i).unicode() - '0') * pesos[i];
    // The difference lies between 1 and 11, and the two values of two digits are folded: 11 gives
    // 0 and 10 gives 1. For "0000000001" the sum is 6 and the digit 5; for ten zeros the sum is 0,
    // the difference 11 and the digit 0.
    int d = 11 - s % 11;
    if (d == 11) d = 0;
    if (d == 10) d = 1;
    return QString::number(d);
}

// IBAN of a Spanish account of 20 digits.
QString ibanEs(const QString &ccc)
{
    // The country letters, as numbers, and two zeros go behind the account before the remainder of
    // 97 is taken.
    const QString num = ccc + QStringLiteral("142800");   // E=14, S=28, "00"
    int resto = 0;
    // The number has 26 digits and fits no integer type, so the remainder is carried from digit to
    // digit. It stays below 97, and the product never goes over 969.
    for (QChar c : num)
        resto = (resto * 10 + (c.unicode() - '0')) % 97;
    // The result lies between 2 and 98 and is padded to two places: a remainder of 90 gives "08".
    return QStringLiteral("ES%1%2").arg(98 - resto, 2, 10, QLatin1Char('0')).arg(ccc);
}

struct Cuenta {
    QString banco, resto, iban;   // bank and office 8 digits, check digits and account 12, iban 24
};

// Builds an account whose check digits and IBAN are consistent, so code that verifies them accepts
// it. It takes 18 numbers from the sequence.
Cuenta cuenta(Azar &a)
{
    // Three separate initialisers, so the draws happen in the order written: bank, office,
    // account.
    const QString entidad = a.digitos(4), oficina = a.digitos(4), numero = a.digitos(10);
    // The first digit covers bank and office, the second the account number.
    const QString dc = digitoCcc(QStringLiteral("00") + entidad + oficina) + digitoCcc(numero);
    const QString ccc = entidad + oficina + dc + numero;
    // Cut as the tables store it: 8 digits of bank and office, then 12 with the check digits and
    // the account.
    return {ccc.left(8), ccc.mid(8), ibanEs(ccc)};
}

// One build of one year. The members gather rows while the steps run and are not emptied
// afterwards, so an object makes one build and is then dropped.
class Constructor {
public:
    // anyoEmpresas: the year whose company rows stand when the build is over (company
    // 3 registered on 10 August of it).
    Constructor(const QString &conn, const OpcionesMuestra &o, int anyoEmpresas)
        : conn_(conn), o_(o), a_(o.semilla), anyo_(o.anyo > 0 ? o.anyo : Edition::actual().ano()),
          anyoEmpresas_(anyoEmpresas > 0 ? anyoEmpresas : anyo_) {}

    void construye();

private:
    // The same server with another catalog; every table the build writes is reached through a
    // connection made here.
    QString connDe(const QString &catalogo) const { return ConCatalogo(conn_, catalogo); }
    // The years this build writes (its year and the one before), on column c; indice keeps its year as text.
    QString susAnyos(const QString &c) const { return QStringLiteral(" AND %1 BETWEEN %2 AND %3").arg(c).arg(anyo_ - 1).arg(anyo_); }
    // Like susAnyos, it returns a piece beginning with " AND ", to be added to a condition that
    // already exists.
    QString susAnyosTexto(const QString &c) const
    {
        return QStringLiteral(" AND %1 IN ('%2', '%3')").arg(c).arg(anyo_ - 1).arg(anyo_);
    }
    // Draws until it meets a seven-digit number not yet used in this build. With nine million
    // possible values and a few hundred in use it ends quickly. A repeated value costs one more
    // draw, but the same seed repeats it in the same place.
    quint32 numeroNuevo()
    {
        for (;;) {
            const quint32 n = quint32(a_.entre(1000000, 9999999));
            // The map serves as a set; its value has no meaning.
            if (!usados_.contains(n)) { usados_.insert(n, true); return n; }
        }
    }
    // The letter only matters for entities, where it sets both the tax number and the legal form
    // in the name.
    Persona persona(bool entidad, QChar letra = QLatin1Char('B'));
    void direccion(const Persona &p);
    void referencias();
    void nomina();
    void contabilidad();
    void kex();
    void comuneros(QChar apli, int emp, int cuantos);
    void diario(QChar apli, int emp, int rama);
    void borraYInserta(const QString &catalogo, const Filas &f, const QString &condicion);
    // Puente: withholdings, intra-EU operations, call-off stock and fixed assets of a
    // journal; the shared rows the bridge reads (EU parties, properties, configuration).
    void puente(QChar apli, int emp);
    void puenteComunes();
    // Módulos: module tables, units and days of the module activities.
    void modulos();
    // 303: VAT journals that exercise every section of the return, and the journal
    // lines, product classes and ledger accounts of the agricultural and module activities.
    void iva303(QChar apli, int emp);
    void iva303Actividades();
    // 184: the let properties of the accounting entities, their rents and expense masks.
    void alquileres184();

    QString conn_;
    OpcionesMuestra o_;
    // The one sequence the drawing steps share. Steps that must not disturb it use fixed values,
    // or a generator of their own as modulos does.
    Azar a_;
    // The fiscal year of this build; most tables also get the year before it.
    int anyo_;
    // Equal to anyo_ unless another build of the same database is to have the last word on the
    // companies. It then keeps company 3 from having fiscal years or journal lines before its
    // registration.
    int anyoEmpresas_;
    // The numbers already given, kept for this build only; another build starts again with an
    // empty set.
    QMap<quint32, bool> usados_;
    // Grows with each call of direccion and is written once, near the end of construye, when all
    // the people have been drawn.
    Filas dircon_{QStringLiteral("dircon"), {}, {}};
    // Tax numbers already turned into SQL literals, ready for the DELETE that precedes the insert
    // of dircon_.
    QStringList nifs_;
    // The parties that diario picks its customer and supplier from. It has to be filled before
    // contabilidad and kex run, since a draw from an empty list is not possible.
    QList<Persona> terceros_;
    // Co-owners of both applications are gathered here and written together. The DELETE covers "C"
    // and "O" at once, so writing them in two turns would remove the first group.
    Filas comuneros_{QStringLiteral("comuneros"), {}, {}};
    Filas partcomu_{QStringLiteral("partcomu"), {}, {}};
    // Instalments: the owner's housing option and minoration of each company and year.
    Filas empart80_{QStringLiteral("empart80"), {}, {}};
    void empart80(QChar apli, int emp);
};

// Draws a person or an entity and registers its address on the way, so the caller gets somebody
// who will already have a row in dircon. Entities and persons take different amounts of numbers
// from the sequence.
Persona Constructor::persona(bool entidad, QChar letra)
{
    Persona p;
    p.entidad = entidad;
    if (entidad) {
        p.nif = CifEntidad(letra, numeroNuevo());
        // The legal form follows the letter of the tax number, so the two agree: A gives SA, E
        // gives CB, J gives SC and the rest SL.
        const QString forma = letra == QLatin1Char('A') ? QStringLiteral("SA")
                              : letra == QLatin1Char('E') ? QStringLiteral("CB")
                              : letra == QLatin1Char('J') ? QStringLiteral("SC")
                                                          : QStringLiteral("SL");
        p.ape1 = QStringLiteral("%1 %2 %3").arg(a_.uno(kRaices), a_.uno(kApellidos), forma);
    } else {
        // A digit from 0 to 8 is put before the seven digits of numeroNuevo: 1234567 with a 3
        // becomes 31234567. The last seven digits are unique in the build, so the whole number is
        // too.
        p.nif = NifPersona(numeroNuevo() + quint32(a_.entre(0, 8)) * 10000000u);
        p.ape1 = a_.uno(kApellidos);
        p.ape2 = a_.uno(kApellidos);
        p.nom = a_.uno(kNombres);
    }
    p.pob = a_.uno(poblaciones());
    p.calle = a_.uno(kCalles);
    p.numero = QString::number(a_.entre(1, 120));
    p.telefono = QString::number(a_.entre(6, 9)) + a_.digitos(8);
    // Called last because the row needs the finished person, town and telephone included. It makes
    // further draws for floor, door, sex and birth date.
    direccion(p);
    return p;
}

// Adds the row of the directory for this party, with address number 1, the one the company and
// co-owner rows point to through their own address-number column.
void Constructor::direccion(const Persona &p)
{
    // Two places with a leading zero, as postcodes and municipality codes need it: Barcelona gives
    // "08".
    const QString cpro = QStringLiteral("%1").arg(p.pob.provincia, 2, 10, QLatin1Char('0'));
    QMap<QString, QString> f;
    f[QStringLiteral("dir_nif")] = T(p.nif);
    f[QStringLiteral("dir_ndir")] = I(1);
    f[QStringLiteral("dir_nie")] = T(p.entidad ? QStringLiteral("9") : QStringLiteral("1"));
    f[QStringLiteral("dir_ape1")] = T(p.ape1);
    f[QStringLiteral("dir_ape2")] = T(p.ape2);
    f[QStringLiteral("dir_nom")] = T(p.nom);
    // The abbreviation joins two letters of each surname and one of the name: GARCIA LOPEZ ANA
    // gives GALOA. Entities have none.
    f[QStringLiteral("dir_nabre")] = T(p.entidad ? QString() : p.ape1.left(2) + p.ape2.left(2) + p.nom.left(1));
    f[QStringLiteral("dir_raz")] = T(p.entidad ? p.ape1 : QString());
    f[QStringLiteral("dir_sig")] = T(QStringLiteral("CL"));
    f[QStringLiteral("dir_sigla")] = T(QStringLiteral("CALLE"));
    f[QStringLiteral("dir_dom")] = T(p.calle);
    f[QStringLiteral("dir_num")] = T(p.numero);
    // The draw is inside the choice, so an entity takes no number here. Moving it out of the
    // choice would shift the whole sequence.
    f[QStringLiteral("dir_pis")] = T(p.entidad ? QString() : QString::number(a_.entre(1, 9)));
    f[QStringLiteral("dir_pue")] = T(p.entidad ? QString() : QString(QChar(QLatin1Char('A' + a_.entre(0, 3)))));
    f[QStringLiteral("dir_esc")] = T(QString());
    f[QStringLiteral("dir_cpo")] = T(p.pob.cpostal);
    f[QStringLiteral("dir_cpro")] = T(cpro);
    // Province and municipality joined in five places: for Barcelona, 8 and 19 give "08019".
    f[QStringLiteral("dir_cmun")] = T(cpro + QStringLiteral("%1").arg(p.pob.municipio, 3, 10, QLatin1Char('0')));
    // The list begins at 0 and the codes at 1.
    f[QStringLiteral("dir_pro")] = T(provincias().value(p.pob.provincia - 1));
    f[QStringLiteral("dir_mun")] = T(p.pob.nombre);
    f[QStringLiteral("dir_pob")] = T(p.pob.nombre);
    f[QStringLiteral("dir_pueblo")] = T(QString());
    f[QStringLiteral("dir_pais")] = T(QStringLiteral("ES"));
    f[QStringLiteral("dir_paisn")] = T(QStringLiteral("724"));
    f[QStringLiteral("dir_nacion")] = T(QStringLiteral("724"));
    f[QStringLiteral("dir_sexo")] = T(p.entidad ? QString() : QString(QLatin1Char(a_.entre(0, 1) ? 'H' : 'M')));
    // The day stops at 28, so it exists in all months, February included.
    f[QStringLiteral("dir_fnac")] = p.entidad ? kCero : D(QDate(a_.entre(1950, 1995), a_.entre(1, 12), a_.entre(1, 28)));
    f[QStringLiteral("dir_tel")] = T(p.telefono);
    f[QStringLiteral("dir_movil")] = T(QString());
    f[QStringLiteral("dir_fax")] = T(QString());
    f[QStringLiteral("dir_tipnif")] = T(QStringLiteral("1"));
    f[QStringLiteral("dir_pair")] = T(QStringLiteral("ES"));
    f[QStringLiteral("dir_zip")] = T(QString());
    f[QStringLiteral("dir_nifrep")] = T(QString());
    f[QStringLiteral("dir_ndirrep")] = I(0);
    f[QStringLiteral("dir_nomrep")] = T(QString());
    // Numbered by the rows gathered so far, so the first address is info1 and no two rows of a
    // build share one.
    f[QStringLiteral("dir_email")] = T(QStringLiteral("info%1@ejemplo.es").arg(dircon_.valores.size() + 1));
    f[QStringLiteral("dir_baja")] = T(QStringLiteral("N"));
    f[QStringLiteral("dir_finrep")] = kCero;
    f[QStringLiteral("dir_tiponum")] = T(QStringLiteral("NUM"));
    f[QStringLiteral("dir_prin")] = T(QStringLiteral("S"));
    f[QStringLiteral("dir_pf")] = T(p.entidad ? QStringLiteral("N") : QStringLiteral("S"));
    f[QStringLiteral("dir_m347")] = T(QStringLiteral("S"));
    f[QStringLiteral("revision")] = T(QString());
    dircon_.agrega(f);
    // Remembered as a literal so that a later build can delete this row before inserting it again.
    nifs_ << T(p.nif);
}

// What makes a build repeatable: the rows under the condition go and the new ones take their
// place. The condition has to cover the keys being inserted and nothing more. A narrower one would
// leave old rows beside the new, and a wider one would take rows that do not belong to the sample.
void Constructor::borraYInserta(const QString &catalogo, const Filas &f, const QString &condicion)
{
    const QString conn = connDe(catalogo);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.tabla, condicion), conn);
    f.inserta(conn);
}

// Provinces, countries, postcodes and towns, which the addresses and the programs' look-ups refer
// to. Nothing is drawn here, so this step can change without moving the rest of the sample.
void Constructor::referencias()
{
    Filas prov{QStringLiteral("provincias"), {}, {}};
    QStringList codigos;
    for (int i = 0; i < provincias().size(); ++i) {
        // The code is the position plus one, the reverse of the look-up in direccion.
        prov.agrega({{QStringLiteral("cod"), I(i + 1)}, {QStringLiteral("des"), T(provincias().at(i))}});
        codigos << I(i + 1);
    }
    // Only the codes of the list are replaced; other rows of the shared table are left as they
    // are.
    borraYInserta(QStringLiteral("comun"), prov, QStringLiteral("cod IN (%1)").arg(lista(codigos)));

    Filas pais{QStringLiteral("pais"), {}, {}};
    QStringList claves;
    for (const auto &p : paises()) {
        pais.agrega({{QStringLiteral("codigo"), T(p.first)}, {QStringLiteral("clave"), T(p.second)}});
        claves << T(p.first);
    }
    borraYInserta(QStringLiteral("comun"), pais, QStringLiteral("codigo IN (%1)").arg(lista(claves)));

    Filas cp{QStringLiteral("cpostal"), {}, {}};
    Filas mun{QStringLiteral("municipios"), {}, {}};
    Filas munEmp{QStringLiteral("municipios"), {}, {}};
    QStringList cps, condMun;
    for (const Poblacion &p : poblaciones()) {
        cp.agrega({{QStringLiteral("cp_cod"), T(p.cpostal)}, {QStringLiteral("cp_mun"), T(p.nombre)},
                   {QStringLiteral("cp_pro"), T(provincias().value(p.provincia - 1))}});
        // The towns go to two tables that share a name but lie in different catalogs: the code is
        // a number in qvinto and three-digit text in empresas. Madrid is 79 in one and "079" in
        // the other.
        mun.agrega({{QStringLiteral("mun_cod"), I(p.provincia)}, {QStringLiteral("mun_clave"), I(p.municipio)},
                    {QStringLiteral("mun_traf"), T(QString::number(p.municipio))},
                    {QStringLiteral("mun_des"), T(p.nombre)}});
        munEmp.agrega({{QStringLiteral("mun_cod"), I(p.provincia)},
                       {QStringLiteral("mun_clave"), T(QStringLiteral("%1").arg(p.municipio, 3, 10, QLatin1Char('0')))},
                       {QStringLiteral("mun_clave2"), T(QString())},
                       {QStringLiteral("mun_des"), T(p.nombre)}});
        cps << T(p.cpostal);
        // Rows are recognised by province and name, not by municipality code, so one condition
        // serves both tables although they write the code differently.
        condMun << QStringLiteral("(mun_cod = %1 AND mun_des = %2)").arg(I(p.provincia), T(p.nombre));
    }
    borraYInserta(QStringLiteral("qvinto"), cp, QStringLiteral("cp_cod IN (%1)").arg(lista(cps)));
    borraYInserta(QStringLiteral("qvinto"), mun, condMun.join(QStringLiteral(" OR ")));
    borraYInserta(QStringLiteral("empresas"), munEmp, condMun.join(QStringLiteral(" OR ")));
}

// The payroll companies. The rules on the company number spread the cases evenly, so which company
// shows which case is known without looking at the data.
void Constructor::nomina()
{
    Filas f{QStringLiteral("empresas"), {}, {}};
    QStringList codigos;
    for (int i = 1; i <= o_.empresas; ++i) {
        // Companies 5, 10, 15 and so on are natural persons, the others entities.
        const Persona p = persona(i % 5 != 0);
        const Cuenta c = cuenta(a_);
        // Three places with zeros, so company 7 is "007"; the DELETE below uses the same form.
        const QString cod = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        // Companies 2, 6, 10 and so on file monthly, the others quarterly; the letter goes to all
        // four quarters.
        const QString kind = i % 4 == 2 ? QStringLiteral("M") : QStringLiteral("T");
        QMap<QString, QString> m;
        m[QStringLiteral("empcod")] = T(cod);
        m[QStringLiteral("regimen")] = T(QStringLiteral("G"));
        m[QStringLiteral("empcif")] = T(p.nif);
        m[QStringLiteral("ndir")] = I(1);
        m[QStringLiteral("emph_c")] = T(QStringLiteral("%1").arg(p.pob.provincia, 2, 10, QLatin1Char('0')) + QStringLiteral("600"));
        m[QStringLiteral("emplet")] = T(QString());
        // Company 3 is registered during the year, on 10 August, and the next line closes company
        // 4 on 15 May, so periods cut at either end are present. Other companies began on 1
        // January, between 2 and 15 years earlier.
        m[QStringLiteral("empfeca")] = i == 3 ? D(QDate(anyo_, 8, 10)) : D(QDate(anyo_ - a_.entre(2, 15), 1, 1));
        m[QStringLiteral("empfecb")] = i == 4 ? D(QDate(anyo_, 5, 15)) : kCero;
        m[QStringLiteral("empreg")] = T(i == 6 ? QStringLiteral("0138") : QStringLiteral("0111"));
        m[QStringLiteral("emp111")] = T(QStringLiteral("S"));
        for (int q = 1; q <= 4; ++q)
            m[QStringLiteral("emp111%1t").arg(q)] = T(kind);
        m[QStringLiteral("emp190")] = T(QStringLiteral("S"));
        m[QStringLiteral("empmat110")] = T(QStringLiteral("S"));
        m[QStringLiteral("empc01")] = T(QString());
        m[QStringLiteral("empnegocio")] = T(QString());
        m[QStringLiteral("emppcon")] = T(a_.uno(kNombres) + QLatin1Char(' ') + a_.uno(kApellidos));
        m[QStringLiteral("empc_r")] = T(QStringLiteral("ADMINISTRADOR"));
        m[QStringLiteral("iban2")] = T(c.iban);
        m[QStringLiteral("empban2")] = T(c.banco);
        m[QStringLiteral("empcta2")] = T(c.resto);
        f.agrega(m);
        codigos << T(cod);
    }
    // The payroll catalog is asked for by year, so the rows go where that year's payroll data are
    // kept.
    const QString cat = EsquemaHermanos::CatalogoNomina(anyo_);
    borraYInserta(cat, f, QStringLiteral("regimen = 'G' AND empcod IN (%1)").arg(lista(codigos)));
}

// Gathers two years of rows for one company. Companies that are multiples of 7 carry the housing
// option, and multiples of 9 a reduction of 100 in each quarter. It is called by both
// applications, and construye writes the rows at the end.
void Constructor::empart80(QChar apli, int emp)
{
    for (int y = anyo_ - 1; y <= anyo_; ++y) {
        QMap<QString, QString> m;
        m[QStringLiteral("apli")] = T(QString(apli));
        m[QStringLiteral("cod")] = I(emp);
        m[QStringLiteral("ejer")] = I(y);
        m[QStringLiteral("hip")] = T(emp % 7 == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        for (int q = 1; q <= 4; ++q)
            m[QStringLiteral("e400%1t").arg(q)] = N(emp % 9 == 0 ? 100 : 0);
        empart80_.agrega(m);
    }
}

// Adds the co-owners of one entity: one row each in comuneros, which has no year, and one per year
// in partcomu with the share. Each co-owner is a new person with an address and an account of his
// own.
void Constructor::comuneros(QChar apli, int emp, int cuantos)
{
    for (int k = 1; k <= cuantos; ++k) {
        const Persona p = persona(false);
        const Cuenta c = cuenta(a_);
        QMap<QString, QString> m;
        m[QStringLiteral("apli")] = T(QString(apli));
        m[QStringLiteral("com_emp")] = I(emp);
        m[QStringLiteral("com_cod")] = I(k);
        m[QStringLiteral("com_nif")] = T(p.nif);
        m[QStringLiteral("com_ndir")] = I(1);
        m[QStringLiteral("com_chc")] = T(QString());
        m[QStringLiteral("com_ban")] = T(c.banco);
        m[QStringLiteral("com_cta")] = T(c.resto);
        m[QStringLiteral("com_iban")] = T(c.iban);
        m[QStringLiteral("com_nomcon")] = T(p.nom + QLatin1Char(' ') + p.ape1);
        m[QStringLiteral("com_telcon")] = T(p.telefono);
        m[QStringLiteral("com_pcon")] = T(p.nom + QLatin1Char(' ') + p.ape1);
        m[QStringLiteral("com_sig")] = T(QStringLiteral("CL"));
        m[QStringLiteral("com_dir")] = T(p.calle);
        m[QStringLiteral("com_num")] = T(p.numero);
        m[QStringLiteral("com_esc")] = T(QString());
        m[QStringLiteral("com_pis")] = T(QString());
        m[QStringLiteral("com_pue")] = T(QString());
        m[QStringLiteral("com_cpo")] = T(p.pob.cpostal);
        m[QStringLiteral("com_pob")] = T(p.pob.nombre);
        for (int q = 1; q <= 4; ++q)
            m[QStringLiteral("com_m130%1t").arg(q)] = T(QStringLiteral("S"));
        m[QStringLiteral("com_130")] = T(QStringLiteral("S"));
        // Kex entities' co-owners file the 131 of the entity's module activities.
        m[QStringLiteral("com_131")] = T(apli == QLatin1Char('O') ? QStringLiteral("S") : QStringLiteral("N"));
        comuneros_.agrega(m);
        for (int y = anyo_ - 1; y <= anyo_; ++y) {
            QMap<QString, QString> pc;
            pc[QStringLiteral("apli")] = T(QString(apli));
            pc[QStringLiteral("emp")] = I(emp);
            pc[QStringLiteral("cod")] = I(k);
            pc[QStringLiteral("ejer")] = I(y);
            for (int q = 1; q <= 4; ++q) {
                // Equal shares: 50 each for the two co-owners of an accounting entity, and a third
                // of 100 each for the three of a Kex one. The same figure goes to the four
                // quarters and to the yearly share.
                pc[QStringLiteral("p%1t").arg(q)] = N(100.0 / cuantos);
                pc[QStringLiteral("c400%1t").arg(q)] = N(0);
            }
            pc[QStringLiteral("p184")] = N(100.0 / cuantos);
            pc[QStringLiteral("hip")] = T(QStringLiteral("N"));
            partcomu_.agrega(pc);
        }
    }
}

// The part of a company's row that accounting and Kex have in common; each caller adds its own
// return flags afterwards. It receives the generator by reference and goes on with the sample's
// sequence, so the number of draws made here matters to all that follows.
QMap<QString, QString> filaEmpconta(int emp, QChar apli, const Persona &p, const Cuenta &c, int anyo, Azar &a)
{
    QMap<QString, QString> m;
    const QString n = QStringLiteral("N"), s = QStringLiteral("S");
    m[QStringLiteral("emp_cod")] = I(emp);
    m[QStringLiteral("apli")] = T(QString(apli));
    m[QStringLiteral("emp_cif")] = T(p.nif);
    m[QStringLiteral("ndir")] = I(1);
    m[QStringLiteral("emp_chc")] = T(QStringLiteral("%1").arg(p.pob.provincia, 2, 10, QLatin1Char('0')) + QStringLiteral("600"));
    m[QStringLiteral("emp_cia")] = T(QString());
    // The registration depends on the year, and for company 3 nothing is drawn. The other
    // companies take a number for how many years back they began.
    m[QStringLiteral("emp_alta")] = emp == kEmpresaDeAlta ? D(QDate(anyo, 8, 10)) : D(QDate(anyo - a.entre(2, 15), 1, 1));
    m[QStringLiteral("emp_baja")] = emp == 4 ? D(QDate(anyo, 5, 15)) : kCero;
    m[QStringLiteral("emp_niv_08")] = I(8);
    m[QStringLiteral("emp_tip300")] = T(n);
    m[QStringLiteral("emp_refcert")] = T(QString());
    m[QStringLiteral("emp_regime")] = T(QStringLiteral("1"));
    m[QStringLiteral("emp_regpro")] = T(n);
    m[QStringLiteral("emp_ex390")] = T(n);
    // The main activity, declared and active: a business one (key 1) under its IAE heading.
    static const char *const nombres[] = {"COMERCIO AL POR MENOR DE ALIMENTACION", "CONSTRUCCION DE EDIFICIOS",
                                          "TRANSPORTE DE MERCANCIAS POR CARRETERA", "RESTAURANTES Y CAFETERIAS",
                                          "FABRICACION DE MUEBLES", "SERVICIOS DE ASESORIA Y CONSULTORIA",
                                          "TALLER DE REPARACION DE VEHICULOS", "COMERCIO AL POR MAYOR DE MATERIALES",
                                          "ADMINISTRACION DE FINCAS", "ARTES GRAFICAS"};
    // Ten names repeated in turn: company 1 and company 11 share the first. They are taken as
    // Latin-1, so an accented letter written here in another encoding would come out wrong.
    m[QStringLiteral("emp_act1")] = T(QString::fromLatin1(nombres[(emp - 1) % 10]));
    m[QStringLiteral("emp_iae1")] = T(QStringLiteral("%1").arg(a.entre(5011, 9999)));
    m[QStringLiteral("actactiv1")] = T(s);
    m[QStringLiteral("actprinc1")] = T(s);
    a.entre(1011, 9609);   // drawn as before, so the rest of the sample stays as it was
    m[QStringLiteral("emp_cact1")] = T(QStringLiteral("1"));
    // The five remaining activity slots are written empty so that all the rows have the same
    // columns. alquileres184 later fills the second one for the accounting entities.
    for (int k = 2; k <= 6; ++k) {
        m[QStringLiteral("emp_act%1").arg(k)] = T(QString());
        m[QStringLiteral("emp_iae%1").arg(k)] = T(QString());
        m[QStringLiteral("actactiv%1").arg(k)] = T(QString());
        m[QStringLiteral("actprinc%1").arg(k)] = T(n);
        m[QStringLiteral("emp_cact%1").arg(k)] = T(QString());
    }
    m[QStringLiteral("emp_ban2")] = T(c.banco);
    m[QStringLiteral("emp_cta2")] = T(c.resto);
    m[QStringLiteral("iban2")] = T(c.iban);
    m[QStringLiteral("bic2")] = T(QStringLiteral("CAIXESBBXXX"));
    // Drawn once and used in two columns, so the contact and the signatory are the same person.
    const QString contacto = a.uno(kNombres) + QLatin1Char(' ') + a.uno(kApellidos);
    m[QStringLiteral("emp_nomcon")] = T(contacto);
    m[QStringLiteral("emp_telcon")] = T(p.telefono);
    m[QStringLiteral("emp_pcon")] = T(contacto);
    m[QStringLiteral("emp_cargo")] = T(p.entidad ? QStringLiteral("ADMINISTRADOR") : QString());
    // The representative's fields stay empty, but they have to be present: the first row added
    // decides the columns of the whole insert.
    for (const char *c2 : {"emp_nifrep", "emp_nomrep", "emp_telrep", "emp_sigrep", "emp_dirrep", "emp_numrep",
                           "emp_escrep", "emp_pisrep", "emp_puerrep", "emp_cposrep", "emp_pobrep"})
        m[QString::fromLatin1(c2)] = T(QString());
    m[QStringLiteral("ndirrep")] = I(0);
    m[QStringLiteral("emp_cb")] = T(n);
    for (int k = 1; k <= 3; ++k) {
        m[QStringLiteral("emp_nifpo%1").arg(k)] = T(QString());
        m[QStringLiteral("emp_fpode%1").arg(k)] = kCero;
        m[QStringLiteral("emp_nompo%1").arg(k)] = T(QString());
        m[QStringLiteral("emp_notar%1").arg(k)] = T(QString());
        m[QStringLiteral("emp_ndirpo%1").arg(k)] = I(0);
    }
    return m;
}

// The accounting companies: their rows, their fiscal years and, when journals are wanted, the
// entries of each. Company rows are gathered and written after the loop, while journals are
// written company by company because each has its own catalog.
void Constructor::contabilidad()
{
    Filas emp{QStringLiteral("empconta"), {}, {}};
    Filas ejer{QStringLiteral("ejerconta"), {}, {}};
    Filas mascaras202{QStringLiteral("mascarasimpresos15"), {}, {}};
    const QString n = QStringLiteral("N"), s = QStringLiteral("S");
    for (int i = 1; i <= o_.empresas; ++i) {
        // Multiples of 9 are entities of co-owners and multiples of 7 natural persons. When a
        // number is both, as 63, it is an entity of co-owners.
        const bool comunidad = i % 9 == 0;
        const bool persona_ = !comunidad && i % 7 == 0;
        // Among the remaining companies 1, 5, 9 and so on would take the letter A and the others
        // B, although the multiples of 9 have already been given E.
        const Persona p = comunidad ? persona(true, QLatin1Char('E'))
                                    : persona(!persona_, i % 4 == 1 ? QLatin1Char('A') : QLatin1Char('B'));
        const Cuenta c = cuenta(a_);
        const bool sii = i % 8 == 0;
        // Monthly returns for companies 2, 6, 10 and so on, and also for those under SII (8, 16,
        // and so on). The fiscal-year rows use the same flag, so they agree with the company.
        const bool mensual = i % 4 == 2 || sii;
        QMap<QString, QString> m = filaEmpconta(i, QLatin1Char('C'), p, c, anyo_, a_);
        // Neither a person nor an entity of co-owners: the group that makes returns 201 and 202
        // and has a row in mascaras202.
        const bool sociedad = p.entidad && !comunidad;
        m[QStringLiteral("emp_sii")] = T(sii ? s : n);
        m[QStringLiteral("emp_m110")] = T(s);
        // Every journal withholds on urban rents (key U) and none on capital income.
        m[QStringLiteral("emp_m115")] = T(s);
        m[QStringLiteral("emp_m123")] = T(n);
        const bool m130 = !sociedad;
        m[QStringLiteral("emp_m130")] = T(m130 ? s : n);
        // An entity of co-owners has the general mark for return 130 but none by quarter; its
        // quarter marks are in the rows of its co-owners.
        for (int q = 1; q <= 4; ++q)
            m[QStringLiteral("emp_m130%1t").arg(q)] = T(m130 && !comunidad ? s : n);
        m[QStringLiteral("emp_m180")] = T(s);
        m[QStringLiteral("emp_m184")] = T(comunidad ? s : n);
        m[QStringLiteral("emp_m190")] = T(s);
        m[QStringLiteral("emp_m193")] = T(n);
        m[QStringLiteral("emp_m201")] = T(sociedad ? s : n);
        // Modality B: the instalment from the period's result in the journal.
        m[QStringLiteral("emp_m202")] = T(sociedad ? QStringLiteral("B") : n);
        // The 202's mask of the companies that make it: the journal's income (7),
        // expense (6) and withholding (473) accounts at the general percentage.
        if (sociedad)
            mascaras202.agrega({{QStringLiteral("tip"), I(2)}, {QStringLiteral("emp_cod"), I(i)}, {QStringLiteral("ejer"), I(anyo_)},
                                {QStringLiteral("ing"), T(QStringLiteral("7"))}, {QStringLiteral("gas"), T(QStringLiteral("6"))},
                                {QStringLiteral("ret"), T(QStringLiteral("473"))}, {QStringLiteral("por"), N(17)},
                                {QStringLiteral("tipent"), T(QStringLiteral("0"))}, {QStringLiteral("porminfrag202_1"), N(0)},
                                {QStringLiteral("gravamen"), T(QStringLiteral("5"))}});
        m[QStringLiteral("emp_m300")] = T(s);
        m[QStringLiteral("emp_m340")] = T(sii ? s : n);
        m[QStringLiteral("emp_m347")] = T(s);
        // The journals hold intra-EU deliveries and acquisitions (see facturas303).
        m[QStringLiteral("emp_m349")] = T(o_.diarios || i % 5 == 0 ? s : n);
        m[QStringLiteral("emp_m390")] = T(s);
        emp.agrega(m);
        // The loop covers the year of the build and the one before, which gives comparisons with
        // the previous year something to read.
        for (int y = anyo_ - 1; y <= anyo_; ++y) {
            // No fiscal year before the company's registration.
            if (i == kEmpresaDeAlta && y < anyoEmpresas_)
                continue;
            QMap<QString, QString> e;
            e[QStringLiteral("emp")] = I(i);
            e[QStringLiteral("ejer")] = I(y);
            // The calendar year; a registration or deregistration inside it is the company's own date.
            e[QStringLiteral("feci")] = D(QDate(y, 1, 1));
            e[QStringLiteral("fecf")] = D(QDate(y, 12, 31));
            e[QStringLiteral("empsii")] = T(sii ? s : n);
            e[QStringLiteral("ejer_devmen")] = T(mensual ? s : n);
            for (int q = 1; q <= 4; ++q) {
                e[QStringLiteral("per111%1t").arg(q)] = T(mensual ? QStringLiteral("M") : QStringLiteral("T"));
                e[QStringLiteral("per115%1t").arg(q)] = T(QStringLiteral("T"));
                e[QStringLiteral("per123%1t").arg(q)] = T(QStringLiteral("T"));
                e[QStringLiteral("per303%1t").arg(q)] = T(mensual ? QStringLiteral("M") : QStringLiteral("T"));
                e[QStringLiteral("per349%1t").arg(q)] = T(i % 10 == 0 ? QStringLiteral("A") : QStringLiteral("T"));
            }
            ejer.agrega(e);
        }
        // The co-owners are drawn at this point, between the company's own data and its journal.
        // Moving the call would change all later draws.
        if (comunidad)
            comuneros(QLatin1Char('C'), i, 2);
        empart80(QLatin1Char('C'), i);
        // The order matters: diario creates the journal's catalog, and puente and iva303 then
        // write into it.
        if (o_.diarios)
            diario(QLatin1Char('C'), i, 0);
        // Puente: the journal lines the bridge reads.
        if (o_.diarios)
            puente(QLatin1Char('C'), i);
        // 303: the VAT lines of every section of the return.
        if (o_.diarios)
            iva303(QLatin1Char('C'), i);
        // Nor journal lines of a year before the registration (drawn all the same, so
        // that the rest of the sample stays as it was).
        if (o_.diarios && i == kEmpresaDeAlta) {
            const QString conn = connDe(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), i));
            // Takes effect when the build's year is before the one whose company rows are to
            // stand: with anyoEmpresas_ 2025 and a build for 2024, the rows just written for 2024
            // go again.
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer < %1").arg(I(anyoEmpresas_)), conn);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM vencim WHERE ven_eje < %1").arg(I(anyoEmpresas_)), conn);
            // The breakdowns carry no year: those of no entry left go with them.
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM vencimdes WHERE NOT EXISTS "
                                              "(SELECT 1 FROM diario WHERE diario.dia_asien = vencimdes.des_num)"),
                               conn);
        }
    }
    const QString rango = QStringLiteral("BETWEEN 1 AND %1").arg(o_.empresas);
    borraYInserta(QStringLiteral("zavoruzadi"), emp, QStringLiteral("apli = 'C' AND emp_cod ") + rango);
    // Only the company number and the years limit this one, as the table has no column for the
    // application.
    borraYInserta(QStringLiteral("zavoruzadi"), ejer, QStringLiteral("emp ") + rango + susAnyos(QStringLiteral("ejer")));
    // The 202 mask exists for the build's own year alone, so only that year is deleted.
    borraYInserta(QStringLiteral("zavoruzadi"), mascaras202,
                  QStringLiteral("tip = 2 AND ejer = %1 AND emp_cod ").arg(anyo_) + rango);
}

// The companies of Kex with one or two branches each. Their rows share the table of the accounting
// companies under application "O", and the returns they file are marked on the branches, not on
// the company.
void Constructor::kex()
{
    Filas emp{QStringLiteral("empconta"), {}, {}};
    Filas ramas{QStringLiteral("ramas"), {}, {}};
    const QString n = QStringLiteral("N"), s = QStringLiteral("S");
    QString nifPrimera;
    for (int i = 1; i <= o_.empresas; ++i) {
        // Multiples of 6 are entities of co-owners, with three each; all the others are natural
        // persons.
        const bool comunidad = i % 6 == 0;
        const Persona p = comunidad ? persona(true, QLatin1Char('E')) : persona(false);
        const Cuenta c = cuenta(a_);
        QMap<QString, QString> m = filaEmpconta(i, QLatin1Char('O'), p, c, anyo_, a_);
        // Instalments: companies 1 and 3 belong to one taxpayer, whose return sums both.
        if (i == 1)
            nifPrimera = m.value(QStringLiteral("emp_cif"));
        // The person drawn for company 3 is kept in the directory although the company takes the
        // tax number of the first. Leaving out the draw would shift the sequence.
        if (i == 3 && !nifPrimera.isEmpty()) {
            m[QStringLiteral("emp_cif")] = nifPrimera;
            m[QStringLiteral("ndir")] = I(1);
        }
        m[QStringLiteral("emp_sii")] = T(n);
        // All set to N here because in this application the returns are marked branch by branch,
        // in ramas.
        for (const char *f : {"emp_m110", "emp_m115", "emp_m123", "emp_m130", "emp_m180", "emp_m184", "emp_m190",
                              "emp_m193", "emp_m201", "emp_m202", "emp_m300", "emp_m340", "emp_m347", "emp_m349",
                              "emp_m390"})
            m[QString::fromLatin1(f)] = T(n);
        for (int q = 1; q <= 4; ++q)
            m[QStringLiteral("emp_m130%1t").arg(q)] = T(n);
        emp.agrega(m);

        // Companies 3, 6, 9 and so on have a second branch.
        const int nRamas = i % 3 == 0 ? 2 : 1;
        for (int r = 1; r <= nRamas; ++r) {
            // Objective estimation for every fourth company's second branch and every fifth company.
            const bool modulos = (r == 2 && i % 4 == 0) || i % 5 == 0;
            // Companies 10, 20, 30 and so on have farming activities; they are also multiples of
            // 5, so they are already under modules.
            const bool agraria = modulos && i % 10 == 0;
            // Multiples of 11 get 4 even when they are under modules, because that test comes
            // first; otherwise it is 2 under modules and 1 without them.
            const int rgi = i % 11 == 0 ? 4 : modulos ? 2 : 1;
            // The first branch of company 2 starts on 1 April, so a year with an incomplete first
            // quarter exists. The date is fixed before the loop over the years, so both rows of a
            // branch have the same start.
            const QDate inicio = (i == 2 && r == 1) ? QDate(anyo_, 4, 1) : QDate(anyo_ - a_.entre(1, 10), 1, 1);
            // The first branch of company 7 ends on 30 September of the build's year and shows in
            // both years' rows.
            const QString baja = (i == 7 && r == 1) ? D(QDate(anyo_, 9, 30)) : kCero;
            for (int y = anyo_ - 1; y <= anyo_; ++y) {
                QMap<QString, QString> b;
                b[QStringLiteral("ram_emp")] = I(i);
                b[QStringLiteral("ejer")] = I(y);
                b[QStringLiteral("ram_cod")] = I(r);
                b[QStringLiteral("ram_nom")] = T(agraria ? QStringLiteral("CULTIVO DE CEREALES")
                                                 : QStringLiteral("%1 %2").arg(a_.uno(kRaices)).arg(r));
                b[QStringLiteral("ram_ini")] = D(inicio);
                b[QStringLiteral("ram_baj")] = baja;
                b[QStringLiteral("ram_prin")] = T(r == 1 ? s : n);
                // The value 3 is how modulos and iva303Actividades later find the activities under
                // modules, and ram_tip then separates farming (2) from the others (3). A change
                // here has to be made there too.
                b[QStringLiteral("ram_rgd")] = I(modulos ? 3 : 1);
                b[QStringLiteral("ram_tip")] = I(agraria ? 2 : modulos ? 3 : 1);
                b[QStringLiteral("ram_rgi")] = I(rgi);
                b[QStringLiteral("ram_cla")] = I(1);
                b[QStringLiteral("ram_iae")] = T(QStringLiteral("%1").arg(a_.entre(5011, 9999)));
                // Drawn between 1 and 60, inside the 1 to 88 for which modulos writes module
                // tables, so each activity finds its row. The draw is made for each year, so the
                // two rows of a branch may have different codes.
                b[QStringLiteral("ram_eact")] = I(modulos ? a_.entre(1, 60) : 0);
                b[QStringLiteral("ram_inspri")] = T(QString());
                b[QStringLiteral("ram_110")] = T(i % 2 == 0 ? s : n);
                b[QStringLiteral("ram_115")] = T(s);
                b[QStringLiteral("ram_123")] = T(n);
                b[QStringLiteral("ram_130")] = T(!modulos ? s : n);
                b[QStringLiteral("ram_131")] = T(modulos ? s : n);
                b[QStringLiteral("ram_180")] = T(n);
                b[QStringLiteral("ram_184")] = T(comunidad ? s : n);
                b[QStringLiteral("ram_190")] = T(i % 2 == 0 ? s : n);
                b[QStringLiteral("ram_193")] = T(n);
                b[QStringLiteral("ram_303")] = T(s);
                b[QStringLiteral("ram_340")] = T(n);
                b[QStringLiteral("ram_347")] = T(s);
                b[QStringLiteral("ram_349")] = T(o_.diarios && r == 1 ? s : n);
                b[QStringLiteral("ram_390")] = T(rgi == 1 ? s : n);
                for (int q = 1; q <= 4; ++q) {
                    for (const char *mod : {"111", "115", "123", "303", "349"})
                        b[QStringLiteral("ram_per%1%2t").arg(QLatin1String(mod)).arg(q)] = T(QStringLiteral("T"));
                }
                b[QStringLiteral("ram_devmen")] = T(n);
                b[QStringLiteral("ram_ex390")] = T(n);
                b[QStringLiteral("ram_renuncia")] = T(n);
                b[QStringLiteral("ram_bong")] = T(n);
                b[QStringLiteral("ram_boni")] = T(n);
                b[QStringLiteral("ram_mun")] = I(a_.entre(1, 7));
                b[QStringLiteral("ram_temp")] = T(n);
                // Zeros for now: for branches under modules, the four columns ending in "tactual"
                // get their days of activity in modulos.
                for (const char *f : {"ram_dant", "ram_d1t", "ram_d2t", "ram_d3t", "ram_d4t", "ram_d1tactual",
                                      "ram_d2tactual", "ram_d3tactual", "ram_d4tactual"})
                    b[QString::fromLatin1(f)] = I(0);
                b[QStringLiteral("ram_iasa")] = T(n);
                for (const char *f : {"ram_prasal", "ram_prfasal", "ram_iim", "ram_iimf", "ram_piensos",
                                      "ram_porreg", "ram_pasa"})
                    b[QString::fromLatin1(f)] = N(0);
                for (const char *f : {"ram_amor1", "ram_disiva", "ram_mprodaj", "ram_agreco", "ram_actreg",
                                      "ram_actfor", "ram_joagr", "ram_pac"})
                    b[QString::fromLatin1(f)] = T(n);
                b[QStringLiteral("ram_lorca11")] = T(QString());
                b[QStringLiteral("ram_lorca12")] = T(QString());
                ramas.agrega(b);
            }
        }
        if (comunidad)
            comuneros(QLatin1Char('O'), i, 3);
        empart80(QLatin1Char('O'), i);
        // Branch 1 is passed because the journal lines of Kex belong to a branch; the accounting
        // ones pass 0.
        if (o_.diarios)
            diario(QLatin1Char('O'), i, 1);
        // Puente: the journal lines the bridge reads.
        if (o_.diarios)
            puente(QLatin1Char('O'), i);
        // 303: the VAT lines of every section of the return.
        if (o_.diarios)
            iva303(QLatin1Char('O'), i);
    }
    const QString rango = QStringLiteral("BETWEEN 1 AND %1").arg(o_.empresas);
    borraYInserta(QStringLiteral("zavoruzadi"), emp, QStringLiteral("apli = 'O' AND emp_cod ") + rango);
    borraYInserta(QStringLiteral("zavoruzadi"), ramas, QStringLiteral("ram_emp ") + rango + susAnyos(QStringLiteral("ejer")));
}

// Creates the journal of a company and gives it its first three invoices, with their ledger
// accounts and maturities. puente and iva303 add to the same journal, so this runs before them.
void Constructor::diario(QChar apli, int emp, int rama)
{
    const QString cat = EsquemaHermanos::CatalogoDiario(apli, emp);
    // Has to be asked before CreaDiario, after which the catalog is there in any case. The answer
    // decides at the end whether old rows have to be deleted.
    const bool nuevo = !ModSQL::ExisteBaseDatos(cat, conn_);
    EsquemaHermanos::CreaDiario(conn_, apli, emp);
    const QString conn = connDe(cat);
    // The journal as the programs of the day leave it: upgraded with its SII columns.
    ModComCOFI::ActualizaCatalogo(conn, connDe(QStringLiteral("zavoruzadi")), QString(apli), QString(apli));

    // References into terceros_, which must not grow while they are in use. Both draws are made
    // from the same list, so customer and supplier can be the same party.
    const Persona &cliente = a_.uno(terceros_);
    const Persona &proveedor = a_.uno(terceros_);
    const QString ctaCli = QStringLiteral("43000001"), ctaPro = QStringLiteral("40000001");

    Filas mayor{QStringLiteral("mayor"), {}, {}};
    // An empty tax number marks an account that is no party's: it then gets no country, invoice
    // type or regime key, and is left out of the 347.
    auto cuentaMayor = [&](const QString &cta, const QString &titulo, const QString &nif, const QString &clop) {
        mayor.agrega({{QStringLiteral("may_cuenta"), T(cta)}, {QStringLiteral("may_titulo"), T(titulo)},
                      {QStringLiteral("may_nif"), T(nif)}, {QStringLiteral("may_pais"), T(nif.isEmpty() ? QString() : QStringLiteral("ES"))},
                      {QStringLiteral("may_clop"), T(clop)}, {QStringLiteral("may_cricp"), T(QString())},
                      {QStringLiteral("may_tipofac"), T(nif.isEmpty() ? QString() : QStringLiteral("F1"))},
                      {QStringLiteral("may_clregesp"), T(nif.isEmpty() ? QString() : QStringLiteral("01"))},
                      {QStringLiteral("may_cl349"), T(nif.isEmpty() ? QString() : QStringLiteral(" "))},
                      {QStringLiteral("may_347"), T(nif.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"))},
                      {QStringLiteral("ndir"), I(nif.isEmpty() ? 0 : 1)}});
    };
    cuentaMayor(ctaCli, cliente.ape1, cliente.nif, QString());
    cuentaMayor(ctaPro, proveedor.ape1, proveedor.nif, QString());
    cuentaMayor(QStringLiteral("70000000"), QStringLiteral("VENTAS DE MERCADERIAS"), QString(), QString());
    cuentaMayor(QStringLiteral("60000000"), QStringLiteral("COMPRAS DE MERCADERIAS"), QString(), QString());
    cuentaMayor(QStringLiteral("47700021"), QStringLiteral("IVA REPERCUTIDO"), QString(), QString());
    cuentaMayor(QStringLiteral("47200021"), QStringLiteral("IVA SOPORTADO"), QString(), QString());

    Filas lineas{QStringLiteral("diario"), {}, {}};
    Filas venc{QStringLiteral("vencim"), {}, {}};
    QStringList asientos;
    struct Factura { bool venta; int tipo; };
    // A sale and a purchase at 21 % and a sale at 10 %, entries 1 to 3. The letter and the order
    // of the lines follow from whether it is a sale.
    const QList<Factura> facturas{{true, 21}, {false, 21}, {true, 10}};
    for (int k = 0; k < facturas.size(); ++k) {
        const Factura &fa = facturas.at(k);
        const int asiento = k + 1;
        // The sales, at positions 0 and 2, fall in January to March, and the purchase, at position
        // 1, in April to June.
        const QDate fecha(anyo_, 1 + 3 * (k % 2) + a_.entre(0, 2), a_.entre(1, 28));
        const double base = a_.entre(10000, 500000) / 100.0;
        // The base times the rate is already in cents: 123.45 at 21 % is 2592.45, rounded to 2592
        // and divided into 25.92.
        const double cuota = std::round(base * fa.tipo) / 100.0;
        // Rounded again, because a sum of two amounts in cents can carry a binary residue that
        // would unbalance the entry.
        const double total = std::round((base + cuota) * 100.0) / 100.0;
        const QString factura = QStringLiteral("%1-%2-%3").arg(QLatin1Char(fa.venta ? 'V' : 'C')).arg(anyo_).arg(asiento, 4, 10, QLatin1Char('0'));
        const Persona &tercero = fa.venta ? cliente : proveedor;
        asientos << I(asiento);
        // Writes one line of the entry. The flag iva marks the VAT line, the only one to carry
        // base, rate, quota, invoice type and regime key; on the others these are zero or empty,
        // so that nothing counts the invoice twice.
        auto linea = [&](int lin, const QString &cta, double debe, double haber, bool iva) {
            QMap<QString, QString> l;
            l[QStringLiteral("ejer")] = I(anyo_);
            l[QStringLiteral("dia_asien")] = I(asiento);
            l[QStringLiteral("dia_lin")] = I(lin);
            l[QStringLiteral("dia_fecha")] = D(fecha);
            l[QStringLiteral("dia_cuent")] = T(cta);
            l[QStringLiteral("dia_contra")] = T(fa.venta ? ctaCli : ctaPro);
            l[QStringLiteral("dia_fact")] = T(factura);
            l[QStringLiteral("dia_nif")] = T(tercero.nif);
            l[QStringLiteral("dia_pais")] = T(QStringLiteral("ES"));
            l[QStringLiteral("dia_cen")] = I(rama);
            l[QStringLiteral("dia_lg")] = T(QStringLiteral("N"));
            l[QStringLiteral("dia_debe")] = N(debe);
            l[QStringLiteral("dia_haber")] = N(haber);
            l[QStringLiteral("dia_basei")] = N(iva ? base : 0);
            l[QStringLiteral("dia_iva")] = N(iva ? fa.tipo : 0);
            l[QStringLiteral("dia_imprec")] = N(0);
            l[QStringLiteral("dia_impret")] = N(0);
            // The invoice's base and quota, which the received side reads.
            l[QStringLiteral("dia_basef")] = N(iva ? base : 0);
            l[QStringLiteral("dia_cuotaf")] = N(iva ? cuota : 0);
            l[QStringLiteral("dia_intra")] = T(QString());
            l[QStringLiteral("dia_clop")] = T(QString());
            l[QStringLiteral("dia_tiva")] = I(iva ? 1 : 0);
            l[QStringLiteral("dia_tipo0")] = I(0);
            l[QStringLiteral("dia_binver")] = T(QStringLiteral("N"));
            l[QStringLiteral("dia_cricp")] = T(QString());
            l[QStringLiteral("dia_ven")] = I(iva ? asiento : 0);
            l[QStringLiteral("dia_numven")] = I(asiento);
            l[QStringLiteral("dia_plazoven")] = I(1);
            l[QStringLiteral("dia_tipoven")] = T(fa.venta ? QStringLiteral("C") : QStringLiteral("P"));
            l[QStringLiteral("dia_ejerven")] = I(anyo_);
            l[QStringLiteral("cierrei")] = kCero;
            l[QStringLiteral("dia_tipofac")] = T(iva ? QStringLiteral("F1") : QString());
            l[QStringLiteral("dia_clregesp")] = T(iva ? QStringLiteral("01") : QString());
            l[QStringLiteral("dia_clregesp1")] = T(QString());
            l[QStringLiteral("dia_clregesp2")] = T(QString());
            l[QStringLiteral("dia_aptdoiva")] = I(0);
            lineas.agrega(l);
        };
        // In a sale the customer owes the total on the debit side against income and VAT. In a
        // purchase, expense and VAT are the debits and the supplier gets the total. Both sides add
        // up to the same amount.
        if (fa.venta) {
            linea(1, ctaCli, total, 0, false);
            linea(2, QStringLiteral("70000000"), 0, base, false);
            linea(3, QStringLiteral("47700021"), 0, cuota, true);
        } else {
            linea(1, QStringLiteral("60000000"), base, 0, false);
            linea(2, QStringLiteral("47200021"), cuota, 0, true);
            linea(3, ctaPro, 0, total, false);
        }
        // One maturity per invoice, tied to it by entry number, year and the letter for customers
        // or suppliers, which the journal lines repeat in their own columns.
        QMap<QString, QString> v;
        v[QStringLiteral("ven_num")] = I(asiento);
        v[QStringLiteral("ven_plazo")] = I(1);
        v[QStringLiteral("ven_carte")] = T(fa.venta ? QStringLiteral("C") : QStringLiteral("P"));
        v[QStringLiteral("ven_eje")] = I(anyo_);
        v[QStringLiteral("ven_cricp")] = T(QString());
        v[QStringLiteral("ven_feccontrol")] = kCero;
        v[QStringLiteral("ven_fecliq")] = kCero;
        v[QStringLiteral("ven_fecmax")] = D(QDate(anyo_, 12, 31));
        v[QStringLiteral("ven_feccobro")] = D(fecha.addDays(30));
        v[QStringLiteral("ven_tipocobro")] = T(QString());
        venc.agrega(v);
    }

    // A journal created just now has nothing to remove, so the rows go straight in.
    if (nuevo) {
        mayor.inserta(conn);
        lineas.inserta(conn);
        venc.inserta(conn);
        return;
    }
    QStringList cuentas;
    // The columns stand in alphabetical order, so the account's position is asked for and not
    // assumed. The values are already literals and can go directly into the IN list.
    for (const QStringList &v : std::as_const(mayor.valores))
        cuentas << v.at(mayor.columnas.indexOf(QStringLiteral("may_cuenta")));
    // The ledger accounts have no year, so they are replaced by account code: after builds for two
    // years, the parties of the last build stand in them.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mayor WHERE may_cuenta IN (%1)").arg(lista(cuentas)), conn);
    mayor.inserta(conn);
    // Limited to the three entries and the year; other entries of the journal and those of other
    // years remain.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = %1 AND dia_asien IN (%2)").arg(I(anyo_), lista(asientos)), conn);
    lineas.inserta(conn);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM vencim WHERE ven_eje = %1 AND ven_num IN (%2)").arg(I(anyo_), lista(asientos)), conn);
    venc.inserta(conn);
}

// Módulos: the module tables of objective estimation for the sample's two years
// (concepts, income-tax and VAT modules of every module activity code), the units
// of the sample's module activities, their days of activity, and for the agrarian
// ones the yield indices and one income entry. An own sequence of numbers, so the
// rest of the sample stays as it was.
void Constructor::modulos()
{
    // Starts from the same seed turned into another value, so it repeats from build to build and
    // leaves a_ where it was.
    Azar a(o_.semilla ^ 0x4D4F4455u);
    struct Concepto { int cod; const char *des; const char *uni; };
    // The codes are the ones conceptosDe hands out, so a concept added there needs its description
    // and unit here.
    static const Concepto conceptos[] = {
        {1, "PERSONAL ASALARIADO", "PERSONA"},
        {2, "PERSONAL NO ASALARIADO", "PERSONA"},
        {3, "SUPERFICIE DEL LOCAL", "METRO CUADRADO"},
        {4, "POTENCIA ELECTRICA", "KW CONTRATADO"},
        {10, "PERSONAL ASALARIADO DE FABRICACION", "PERSONA"},
        {21, "VEHICULOS", "VEHICULO"},
    };
    Filas con{QStringLiteral("conceptos"), {}, {}};
    QStringList codigos;
    for (const Concepto &c : conceptos) {
        con.agrega({{QStringLiteral("con_cod"), I(c.cod)}, {QStringLiteral("con_des"), T(QString::fromLatin1(c.des))},
                    {QStringLiteral("con_uni"), T(QString::fromLatin1(c.uni))}});
        codigos << I(c.cod);
    }
    borraYInserta(QStringLiteral("comun"), con, QStringLiteral("con_cod IN (%1)").arg(lista(codigos)));

    // Modules of a module activity code: staff, non-salaried staff, then vehicles for
    // the transport codes, floor area for the others, and power for every third code.
    const auto conceptosDe = [](int cod) {
        // Code 75 is a transport one and divisible by 3, so it gets staff, non-salaried staff,
        // vehicles and power; code 10 gets the two kinds of staff and floor area. The module
        // tables and the units below both use this function, which keeps them in agreement.
        QList<int> l{1, 2, (cod >= 73 && cod <= 88) ? 21 : 3};
        if (cod % 3 == 0)
            l << 4;
        return l;
    };
    Filas dm{QStringLiteral("datmod"), {}, {}};
    for (int y = anyo_ - 1; y <= anyo_; ++y) {
        // All 88 codes are written for both years, whether or not an activity of the sample has
        // them.
        for (int cod = 1; cod <= 88; ++cod) {
            const QList<int> l = conceptosDe(cod);
            QMap<QString, QString> f;
            f[QStringLiteral("ejer")] = I(y);
            f[QStringLiteral("act_cod")] = I(cod);
            // A row has seven module slots. Those beyond the activity's own modules are written
            // with concept 0 and amount 0, so all the rows have the same columns.
            for (int n = 1; n <= 7; ++n) {
                const int c = n <= l.size() ? l.at(n - 1) : 0;
                // A used slot takes one draw and an empty one none. The amount for floor area is
                // drawn in halves, between 5 and 60. The initial and final values are the same
                // figure.
                const double ren = c == 1 ? a.entre(900, 3500) : c == 2 ? a.entre(8000, 20000)
                                   : c == 21 ? a.entre(1500, 4000) : c == 3 ? a.entre(10, 120) / 2.0
                                   : c == 4 ? a.entre(40, 300) : 0;
                const double iva = c == 1 ? a.entre(300, 1200) : c == 2 ? a.entre(900, 2500)
                                   : c == 21 ? a.entre(200, 900) : c == 3 ? a.entre(4, 40) / 2.0
                                   : c == 4 ? a.entre(10, 90) : 0;
                f[QStringLiteral("act_m%1ren").arg(n)] = I(c);
                f[QStringLiteral("act_m%1renini").arg(n)] = N(ren);
                f[QStringLiteral("act_m%1renfin").arg(n)] = N(ren);
                f[QStringLiteral("act_m%1des").arg(n)] = T(c ? QStringLiteral("MODULO %1").arg(n) : QString());
                f[QStringLiteral("act_m%1coriva").arg(n)] = I(0);
                // VAT has only six slots with amounts; the seventh gets its concept column, with
                // 0, and no amount columns.
                f[QStringLiteral("act_m%1iva").arg(n)] = I(n <= 6 ? c : 0);
                if (n <= 6) {
                    f[QStringLiteral("act_m%1ivaini").arg(n)] = N(iva);
                    f[QStringLiteral("act_m%1ivafin").arg(n)] = N(iva);
                }
            }
            // The minimum quota and its percentage are written twice, as initial and final, like
            // the modules.
            const int cuota = a.uno(QList<int>{2, 4, 6});
            const int minima = a.entre(10, 25);
            f[QStringLiteral("act_topesr")] = N(a.entre(60, 120) * 1000.0);
            f[QStringLiteral("act_topas")] = I(0);
            f[QStringLiteral("act_ivacuoini")] = N(cuota);
            f[QStringLiteral("act_ivacuofin")] = N(cuota);
            f[QStringLiteral("act_ivaminini")] = N(minima);
            f[QStringLiteral("act_ivaminfin")] = N(minima);
            f[QStringLiteral("act_exento")] = T(QStringLiteral("N"));
            dm.agrega(f);
        }
    }
    borraYInserta(QStringLiteral("comun"), dm,
                  QStringLiteral("ejer BETWEEN %1 AND %2 AND act_cod BETWEEN 1 AND 88").arg(anyo_ - 1).arg(anyo_));

    // Units and days of activity of the sample's module activities.
    const QString connZ = connDe(QStringLiteral("zavoruzadi"));
    const QString rango = QStringLiteral("BETWEEN 1 AND %1").arg(o_.empresas);
    Recordset rs;
    // Read back from the table, so kex must already have written it. The ORDER BY has a further
    // purpose: the units are drawn in the order of the rows, and another order would give other
    // units.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ram_emp, ejer, ram_cod, ram_eact, ram_tip FROM ramas WHERE ram_rgd = 3 "
                                  "AND ram_emp %1%2 ORDER BY ram_emp, ejer, ram_cod")
                       .arg(rango, susAnyos(QStringLiteral("ejer"))),
                   ModSQL::adOpenForwardOnly, connZ);
    Filas ind{QStringLiteral("indice"), {}, {}};
    QList<QPair<int, int>> agrarias;   // company, activity of the fiscal year
    for (; !rs.Eof(); rs.MoveNext()) {
        const int emp = int(rs[QStringLiteral("ram_emp")].aNumero());
        const int y = int(rs[QStringLiteral("ejer")].aNumero());
        const int cod = int(rs[QStringLiteral("ram_cod")].aNumero());
        const int eact = int(rs[QStringLiteral("ram_eact")].aNumero());
        // Farming activities have no units. They are only noted, once, from the row of the build's
        // year, for the journal entry further down.
        if (int(rs[QStringLiteral("ram_tip")].aNumero()) == 2) {
            if (y == anyo_)
                agrarias << qMakePair(emp, cod);
            continue;
        }
        for (int c : conceptosDe(eact)) {
            // A number that suits each concept: up to 3 employees, one non-salaried person, 1 or 2
            // vehicles, 20 to 150 for floor area and 10 to 60 for power.
            const double ini = c == 1 ? a.entre(0, 3) : c == 2 ? 1 : c == 21 ? a.entre(1, 2)
                               : c == 3 ? a.entre(20, 150) : a.entre(10, 60);
            // Only staff can change during the year, by half a person: 2 at the start ends as 2 or
            // 2.5.
            const double fin = c == 1 ? ini + a.entre(0, 1) * 0.5 : ini;
            // Each unit is stored twice, with renta 0 and 1, and the two rows have the same
            // values.
            for (int renta = 0; renta <= 1; ++renta) {
                ind.agrega({{QStringLiteral("emp"), I(emp)}, {QStringLiteral("ejer"), T(QString::number(y))},
                            {QStringLiteral("ramcod"), I(cod)}, {QStringLiteral("rameact"), I(eact)},
                            {QStringLiteral("codcon"), I(c)}, {QStringLiteral("renta"), I(renta)},
                            {QStringLiteral("inicial"), N(ini)}, {QStringLiteral("final"), N(fin)},
                            {QStringLiteral("trasp"), N(0)}, {QStringLiteral("vmax"), N(fin)},
                            {QStringLiteral("valini"), N(c == 1 || c == 10 ? ini : 0)},
                            {QStringLiteral("valfin"), N(0)}});
            }
        }
    }
    ModSQL::CierraRs(rs);
    // Uses the quoted years, to match the text the rows were given in ejer.
    borraYInserta(QStringLiteral("zavoruzadi"), ind, QStringLiteral("emp ") + rango + susAnyosTexto(QStringLiteral("ejer")));
    for (int y = anyo_ - 1; y <= anyo_; ++y) {
        // Both ends count, hence the added 1: from 1 January to 31 March of a year that is not a
        // leap year there are 89 days, which gives 90.
        const auto dias = [y](int m1, int m2) {
            return QString::number(QDate(y, m1, 1).daysTo(QvaRCom::UltimoDiaMes(QDate(y, m2, 1))) + 1);
        };
        // Replaces the zeros that kex wrote. All branches under modules get full quarters,
        // whatever their start or end date.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_d1tactual = %1, ram_d2tactual = %2, ram_d3tactual = %3, "
                                          "ram_d4tactual = %4 WHERE ram_rgd = 3 AND ejer = %5 AND ram_emp %6")
                               .arg(dias(1, 3), dias(4, 6), dias(7, 9), dias(10, 12), I(y), rango),
                           connZ);
    }

    // Agrarian activities: the income accounts with their yield index and one sale.
    if (!o_.diarios)
        return;
    // One pass per farming activity. The statements for the ledger accounts and the entry use
    // fixed codes, so they remove what an earlier build left under them.
    for (const auto &ag : std::as_const(agrarias)) {
        const QString conn = connDe(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), ag.first));
        // Already literals, so they go into the rows below without T.
        const QStringList cuentas{T(QStringLiteral("10100001")), T(QStringLiteral("10200001"))};
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mayor WHERE may_cuenta IN (%1)").arg(lista(cuentas)), conn);
        Filas mayor{QStringLiteral("mayor"), {}, {}};
        mayor.agrega({{QStringLiteral("may_cuenta"), cuentas.at(0)}, {QStringLiteral("may_titulo"), T(QStringLiteral("VENTAS DE CEREALES"))},
                      {QStringLiteral("may_claagr"), T(QStringLiteral("E"))}, {QStringLiteral("may_regadio"), T(QStringLiteral("N"))},
                      {QStringLiteral("may_ecologica"), T(QStringLiteral("N"))}});
        mayor.agrega({{QStringLiteral("may_cuenta"), cuentas.at(1)}, {QStringLiteral("may_titulo"), T(QStringLiteral("VENTAS DE HORTALIZAS"))},
                      {QStringLiteral("may_claagr"), T(QStringLiteral("P"))}, {QStringLiteral("may_regadio"), T(QStringLiteral("S"))},
                      {QStringLiteral("may_ecologica"), T(QStringLiteral("N"))}});
        mayor.inserta(conn);
        Filas coe{QStringLiteral("coerenta"), {}, {}};
        for (int y = anyo_ - 1; y <= anyo_; ++y) {
            // The yield index is a fraction of the income, 0.13 or 0.26, and is stored by year,
            // unlike the ledger accounts.
            coe.agrega({{QStringLiteral("ejer"), I(y)}, {QStringLiteral("coe_cuenta"), cuentas.at(0)}, {QStringLiteral("coe_pivaren"), N(0.13)}});
            coe.agrega({{QStringLiteral("ejer"), I(y)}, {QStringLiteral("coe_cuenta"), cuentas.at(1)}, {QStringLiteral("coe_pivaren"), N(0.26)}});
        }
        borraYInserta(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), ag.first), coe,
                      QStringLiteral("coe_cuenta IN (%1)").arg(lista(cuentas)) + susAnyos(QStringLiteral("ejer")));
        // Entry 901 lies apart from the numbers the other steps use: 1 to 3, 101 to 120, and 3301
        // onwards.
        const int asiento = 901;
        const double base = a.entre(500000, 4000000) / 100.0;
        // A 12 % compensation, worked out in cents like the quotas of diario.
        const double cuota = std::round(base * 12) / 100.0;
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = %1 AND dia_asien = %2").arg(I(anyo_), I(asiento)), conn);
        Filas lineas{QStringLiteral("diario"), {}, {}};
        // ctacv names the income account a VAT line belongs to. Only the third line has one, and
        // that is how the quota is tied to the product sold.
        const auto linea = [&](int lin, const QString &cta, const QString &ctacv, double debe, double haber, double basei) {
            lineas.agrega({{QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("dia_asien"), I(asiento)},
                           {QStringLiteral("dia_lin"), I(lin)}, {QStringLiteral("dia_fecha"), D(QDate(anyo_, 7, 15))},
                           {QStringLiteral("dia_cuent"), T(cta)}, {QStringLiteral("dia_ctacv"), T(ctacv)},
                           {QStringLiteral("dia_cen"), I(ag.second)}, {QStringLiteral("dia_debe"), N(debe)},
                           {QStringLiteral("dia_haber"), N(haber)}, {QStringLiteral("dia_basei"), N(basei)},
                           {QStringLiteral("dia_impret"), N(0)}, {QStringLiteral("dia_binver"), T(QStringLiteral("N"))}});
        };
        // The customer owes base and compensation together, which the two credits below balance.
        linea(1, QStringLiteral("43000001"), QString(), base + cuota, 0, 0);
        linea(2, QStringLiteral("10100001"), QString(), 0, base, 0);
        linea(3, QStringLiteral("47700012"), QStringLiteral("10100001"), 0, cuota, base);
        lineas.inserta(conn);
    }
}

// The order is part of the result. The schema comes first and the reference tables next; the
// parties must exist before the journals that use them, and all drawing steps must come before the
// addresses are written. The last steps read the finished companies and branches. Exchanging two
// steps that draw would give a different sample for the same seed.
void Constructor::construye()
{
    EsquemaHermanos::Crea(conn_, anyo_);
    referencias();
    // Customers and suppliers of the journals.
    for (int i = 0; i < 8; ++i)
        terceros_ << persona(true, i % 2 ? QLatin1Char('A') : QLatin1Char('B'));
    nomina();
    contabilidad();
    kex();

    // Written only now, since payroll, accounting and Kex have each been adding addresses.
    borraYInserta(QStringLiteral("zavoruzadi"), dircon_, QStringLiteral("dir_nif IN (%1)").arg(lista(nifs_)));
    const QString conn = connDe(QStringLiteral("zavoruzadi"));
    const QString rango = QStringLiteral("BETWEEN 1 AND %1").arg(o_.empresas);
    // Co-owners have no year, so the whole range of companies is replaced. Their shares in the
    // next statement do have one, and only the two years of this build are touched.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM comuneros WHERE apli IN ('C','O') AND com_emp ") + rango, conn);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM partcomu WHERE apli IN ('C','O') AND emp ") + rango + susAnyos(QStringLiteral("ejer")),
                       conn);
    comuneros_.inserta(conn);
    partcomu_.inserta(conn);
    // Like the co-owners, these rows come from both applications and are deleted for both before
    // being written once.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empart80 WHERE apli IN ('C','O') AND cod ") + rango + susAnyos(QStringLiteral("ejer")),
                       conn);
    empart80_.inserta(conn);
    // Puente: the shared rows the bridge reads.
    puenteComunes();
    // Módulos
    modulos();
    // 303: the agricultural and module activities' VAT.
    iva303Actividades();
    // 184
    alquileres184();
}

// 184: --------------------------------------------------------------------------------
// Every accounting entity (companies 9, 18, ...) lets two properties: its main activity
// becomes a rental one (second slot); the first property, wholly its own, has its own
// expense mask (repairs on 622) and a rent withheld at 19 %, the second, half its own,
// has no mask. Fixed amounts, nothing drawn from the sample's sequence.
void Constructor::alquileres184()
{
    if (!o_.diarios)
        return;
    const QString zav = connDe(QStringLiteral("zavoruzadi"));
    // The same multiples of 9 that contabilidad makes entities of co-owners; if that rule changes,
    // this step has to follow it.
    for (int emp = 9; emp <= o_.empresas; emp += 9) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cif FROM empconta WHERE apli = 'C' AND emp_cod = %1").arg(emp), 0, zav);
        // The tax number was drawn in contabilidad and is not kept by company, so it is read back.
        // A company that is not found is passed over.
        const QString nif = rs.Eof() ? QString() : rs[QStringLiteral("emp_cif")].aTexto();
        ModSQL::CierraRs(rs);
        if (nif.isEmpty())
            continue;
        // Fills the second activity slot, which filaEmpconta wrote empty. It is an UPDATE and can
        // run again with the same outcome.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_act2 = 'ALQUILER DE LOCALES', emp_cact2 = '3', emp_iae2 = '861.2', actactiv2 = 'S', "
                                          "actprinc2 = 'S' WHERE apli = 'C' AND emp_cod = %1").arg(emp),
                           zav);
        // The company number in six places opens the reference, so no two companies share a
        // property: company 9 gets 000009RA0001S0001AB.
        const QString refA = QStringLiteral("%1RA0001S0001AB").arg(emp, 6, 10, QLatin1Char('0'));
        const QString refB = QStringLiteral("%1RA0002S0001AB").arg(emp, 6, 10, QLatin1Char('0'));
        Filas inmuebles{QStringLiteral("refcatdateco"), {}, {}};
        Filas registro{QStringLiteral("refcat"), {}, {}};
        // Reference, days let and percentage of ownership: the first is let for the whole year and
        // fully owned, the second for 200 days and half owned.
        for (const auto &r : {std::make_tuple(refA, 365, 100), std::make_tuple(refB, 200, 50)}) {
            inmuebles.agrega({{QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("ref"), T(std::get<0>(r))},
                              {QStringLiteral("nif"), T(nif)}, {QStringLiteral("dias5"), I(std::get<1>(r))},
                              {QStringLiteral("criterioamortizacion"), I(1)}, {QStringLiteral("porcenamor"), N(100)},
                              {QStringLiteral("portitularidad"), N(std::get<2>(r))}, {QStringLiteral("porusufructo"), N(0)}});
            registro.agrega({{QStringLiteral("ref"), T(std::get<0>(r))}, {QStringLiteral("situ"), T(QStringLiteral("1"))},
                             {QStringLiteral("naturaleza"), T(QStringLiteral("1"))}});
        }
        const QString refs = T(refA) + QLatin1Char(',') + T(refB);
        borraYInserta(QStringLiteral("zavoruzadi"), inmuebles, QStringLiteral("ejer = %1 AND ref IN (%2)").arg(anyo_).arg(refs));
        borraYInserta(QStringLiteral("zavoruzadi"), registro, QStringLiteral("ref IN (%1)").arg(refs));
        // The first property's own expense mask: the program's lines, repairs on 622.
        Filas mascara{QStringLiteral("mascarasinmobiliario"), {}, {}};
        for (const ClsMascaraInmob::LineaDefecto &l : ClsMascaraInmob::LineasDefecto())
            mascara.agrega({{QStringLiteral("emp"), I(emp)}, {QStringLiteral("apli"), T(QStringLiteral("C"))},
                            {QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("linea"), I(l.linea)},
                            {QStringLiteral("referencia"), T(refA)}, {QStringLiteral("titulo"), T(l.titulo)},
                            {QStringLiteral("cuentas"), T(l.linea == 20 ? QStringLiteral("622") : QString())},
                            {QStringLiteral("grupo"), I(l.grupo)}, {QStringLiteral("subgrupo"), I(l.subGrupo)},
                            {QStringLiteral("grupo1"), I(l.grupo1)}, {QStringLiteral("tipo"), T(l.tipo)},
                            {QStringLiteral("editable"), T(l.editable)}});
        borraYInserta(QStringLiteral("zavoruzadi"), mascara,
                      QStringLiteral("emp = %1 AND apli = 'C' AND ejer = %2 AND referencia = %3").arg(emp).arg(anyo_).arg(T(refA)));

        // The year's rents (lease keys 12 and 11) and the first property's repairs.
        const QString conn = connDe(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp));
        Filas lineas{QStringLiteral("diario"), {}, {}};
        // Starts from a row with all the columns and then puts the differing values of the line
        // over it. Because of this the rows have equal columns, which Filas requires.
        auto linea = [&](int asiento, int lin, const QString &cuenta, double debe, double haber, const QMap<QString, QString> &mas) {
            QMap<QString, QString> l{{QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("dia_asien"), I(asiento)},
                                     {QStringLiteral("dia_lin"), I(lin)}, {QStringLiteral("dia_fecha"), D(QDate(anyo_, 6, 30))},
                                     {QStringLiteral("dia_cuent"), T(cuenta)}, {QStringLiteral("dia_cen"), I(1)},
                                     {QStringLiteral("dia_debe"), N(debe)}, {QStringLiteral("dia_haber"), N(haber)},
                                     {QStringLiteral("dia_basei"), N(0)}, {QStringLiteral("dia_t_dia"), T(QStringLiteral("N"))},
                                     {QStringLiteral("dia_ctacv"), T(QString())}, {QStringLiteral("dia_refcat"), T(QString())},
                                     {QStringLiteral("dia_clregesp"), T(QString())}, {QStringLiteral("dia_cl190"), T(QString())}};
            for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
                l[it.key()] = it.value();
            lineas.agrega(l);
        };
        const QMap<QString, QString> a{{QStringLiteral("dia_clregesp"), T(QStringLiteral("12"))}, {QStringLiteral("dia_refcat"), T(refA)},
                                       {QStringLiteral("dia_ctacv"), T(QStringLiteral("75200000"))}};
        linea(18401, 1, QStringLiteral("43000001"), 10890, 0, {});
        linea(18401, 2, QStringLiteral("75200000"), 0, 9000, {{QStringLiteral("dia_clregesp"), T(QStringLiteral("12"))}});
        // The VAT line shares the regime key, property and income account with the withholding
        // line and adds the base.
        QMap<QString, QString> iva = a;
        iva[QStringLiteral("dia_basei")] = N(9000);
        linea(18401, 3, QStringLiteral("47700000"), 0, 1890, iva);
        QMap<QString, QString> ret = a;
        ret[QStringLiteral("dia_cl190")] = T(QStringLiteral("A"));
        linea(18401, 4, QStringLiteral("47300000"), 1710, 0, ret);
        linea(18401, 5, QStringLiteral("43000001"), 0, 1710, {});
        QMap<QString, QString> b{{QStringLiteral("dia_clregesp"), T(QStringLiteral("11"))}, {QStringLiteral("dia_refcat"), T(refB)},
                                 {QStringLiteral("dia_ctacv"), T(QStringLiteral("75200000"))}, {QStringLiteral("dia_basei"), N(4800)}};
        linea(18402, 1, QStringLiteral("43000001"), 4800, 0, {});
        linea(18402, 2, QStringLiteral("75200000"), 0, 4800, {{QStringLiteral("dia_clregesp"), T(QStringLiteral("11"))}});
        // The second rent bears no VAT. The line with a quota of zero is still needed, because it
        // holds the base and the property's reference.
        linea(18402, 3, QStringLiteral("47700000"), 0, 0, b);
        linea(18403, 1, QStringLiteral("62200000"), 600, 0, {});
        linea(18403, 2, QStringLiteral("40000001"), 0, 600, {});
        // Entries 18401 to 18403 are this step's own; a further one would need the range widened.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = %1 AND dia_asien BETWEEN 18401 AND 18403").arg(anyo_), conn);
        lineas.inserta(conn);
    }
}

// Puente: ------------------------------------------------------------------------
// Two parties of other member states, fixed so the sample's random sequence stays as it was.
const QString kNifIe = QStringLiteral("IE6388047V");
const QString kNifCy = QStringLiteral("CY10259033P");
// The French partner of the 303 invoices; puenteComunes gives it its address.
const QString kNifFr = QStringLiteral("FR40303265045");

// The perceptors of the journals' withholdings, fixed as the parties above: an
// employee (key A), a professional (G) and a landlord (U), each with its address.
struct Perceptor { const char *clave; quint32 numero; const char *ape1, *ape2, *nom; };
// The key joins a perceptor to a withholding in puente. The numbers have no control letter, which
// NifPersona adds.
const QList<Perceptor> &perceptores()
{
    static const QList<Perceptor> p{
        {"A", 50123456u, "SERRANO", "MOLINA", "LAURA"},
        {"G", 52987654u, "PRIETO", "ARIAS", "TOMAS"},
        {"U", 33456789u, "VIDAL", "CANO", "ROSA"},
    };
    return p;
}
// Looks the perceptor up by key and gives an empty text for one that is not listed, so a new kind
// of withholding needs its row in perceptores.
QString nifPerceptor(const char *clave)
{
    for (const Perceptor &p : perceptores())
        if (qstrcmp(p.clave, clave) == 0)
            return NifPersona(p.numero);
    return QString();
}
// The let premises of the company's key-U withholding.
QString inmuebleRetencion(int emp) { return QStringLiteral("%1UR0103S0001KL").arg(emp, 6, 10, QLatin1Char('0')); }

// Adds to an existing journal the entries of withholdings, intra-community trade and depreciation.
// Amounts depend only on the company's number, so nothing is drawn and the sequence stays in
// place.
void Constructor::puente(QChar apli, int emp)
{
    const QString conn = connDe(EsquemaHermanos::CatalogoDiario(apli, emp));
    const bool kex = apli == QLatin1Char('O');
    Filas lineas{QStringLiteral("diario"), {}, {}};
    const QDate fecha(anyo_, 2, 15);
    // The full set of columns with neutral values, over which the values special to the line are
    // laid. A column that only some lines use must have its default here, or the first row would
    // leave it out of the insert.
    auto linea = [&](int asiento, int lin, const QString &cuenta, double debe, double haber, const QMap<QString, QString> &mas) {
        QMap<QString, QString> l{
            {QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("dia_asien"), I(asiento)}, {QStringLiteral("dia_lin"), I(lin)},
            {QStringLiteral("dia_fecha"), D(fecha)}, {QStringLiteral("dia_cuent"), T(cuenta)}, {QStringLiteral("dia_cen"), I(1)},
            {QStringLiteral("dia_lg"), T(QStringLiteral("N"))}, {QStringLiteral("dia_debe"), N(debe)},
            {QStringLiteral("dia_haber"), N(haber)}, {QStringLiteral("dia_basei"), N(0)}, {QStringLiteral("dia_iva"), N(0)},
            {QStringLiteral("dia_intra"), T(QString())}, {QStringLiteral("dia_cl190"), T(QString())},
            {QStringLiteral("dia_subcla"), T(QString())}, {QStringLiteral("dia_tip"), I(1)}, {QStringLiteral("dia_nif"), T(QString())},
            {QStringLiteral("ndir"), I(0)}, {QStringLiteral("dia_t_dia"), T(QStringLiteral("N"))},
            {QStringLiteral("dia_cod_amor"), T(QString())}, {QStringLiteral("dia_aptdoiva"), I(0)},
            {QStringLiteral("dia_fact"), T(QString())}, {QStringLiteral("dia_refcat"), T(QString())}};
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            l[it.key()] = it.value();
        lineas.agrega(l);
    };
    // Withholdings of employees (A), professionals (G) and urban rents (U).
    struct Retencion { int asiento; const char *clave, *subclave, *gasto, *acreedor; double base, tipo; };
    // The first two bases grow with the company's number, so amounts tell companies apart; the
    // rent is 800 for all.
    const QList<Retencion> retenciones{
        {101, "A", "01", "64000000", "46500000", 1000.0 + 10 * emp, 0.15},
        {102, "G", "01", "62300000", "41000001", 500.0 + emp, 0.15},
        {103, "U", "", "62100000", "41000002", 800, 0.19},
    };
    for (const Retencion &r : retenciones) {
        const double ret = std::round(r.base * r.tipo * 100) / 100;
        // The expense is entered gross, and the credit is divided between the tax withheld and
        // what the creditor receives. For company 3 the salary is 1030.00, the withholding 154.50
        // and the net 875.50.
        linea(r.asiento, 1, QLatin1String(r.gasto), r.base, 0, {});
        // The withholding line names its perceptor and carries the rate in dia_iva.
        QMap<QString, QString> w{{QStringLiteral("dia_cl190"), T(QLatin1String(r.clave))},
                                 {QStringLiteral("dia_subcla"), T(QLatin1String(r.subclave))},
                                 {QStringLiteral("dia_basei"), N(r.base)}, {QStringLiteral("dia_iva"), N(r.tipo * 100)},
                                 {QStringLiteral("dia_nif"), T(nifPerceptor(r.clave))}, {QStringLiteral("ndir"), I(1)}};
        // Only rents name a property. Its reference comes from the same function that
        // puenteComunes uses to register the premises, so the two match.
        if (qstrcmp(r.clave, "U") == 0)
            w[QStringLiteral("dia_refcat")] = T(inmuebleRetencion(emp));
        linea(r.asiento, 2, QStringLiteral("47510000"), 0, ret, w);
        linea(r.asiento, 3, QLatin1String(r.acreedor), 0, r.base - ret, {});
    }
    Filas mayor{QStringLiteral("mayor"), {}, {}};
    Filas reserva{QStringLiteral("libopintra"), {}, {}};
    Filas activos{QStringLiteral("amortiza"), {}, {}};
    if (emp % 3 == 0) {
        // An intra-community delivery to Ireland and a call-off stock transfer with a Cypriot substitute.
        const double base = 2000.0 + emp;
        // The fields that make a line intra-community: the Irish party, its address number and the
        // key E. The customer's line and the VAT line both carry them.
        const QMap<QString, QString> parte{{QStringLiteral("dia_nif"), T(kNifIe)}, {QStringLiteral("ndir"), I(1)},
                                           {QStringLiteral("dia_intra"), T(QStringLiteral("E"))}};
        linea(110, 1, QStringLiteral("43000009"), base, 0, parte);
        linea(110, 2, QStringLiteral("70000000"), 0, base, {});
        // A delivery of this kind has no quota, so the VAT line has zero on both sides and exists
        // for its base and invoice number.
        QMap<QString, QString> iva = parte;
        iva[QStringLiteral("dia_basei")] = N(base);
        iva[QStringLiteral("dia_fact")] = T(QStringLiteral("E-%1-%2").arg(anyo_).arg(emp));
        linea(110, 3, QStringLiteral("47700000"), 0, 0, iva);
        mayor.agrega({{QStringLiteral("may_cuenta"), T(QStringLiteral("43000009"))},
                      {QStringLiteral("may_titulo"), T(QStringLiteral("OCONNOR TRADING LTD"))},
                      {QStringLiteral("may_nif"), T(kNifIe)}, {QStringLiteral("ndir"), I(1)},
                      {QStringLiteral("may_pais"), T(QStringLiteral("IE"))}, {QStringLiteral("may_clop"), T(QStringLiteral("P"))}});
        // The stock transfer is a record of its own, with no lines in the journal; its number,
        // 111, is what a later build finds it by.
        reserva.agrega({{QStringLiteral("fecha"), D(QDate(anyo_, 3, 10))}, {QStringLiteral("nif"), T(kNifIe)},
                        {QStringLiteral("ndir"), I(1)}, {QStringLiteral("asto"), I(111)}, {QStringLiteral("pais"), T(QStringLiteral("IE"))},
                        {QStringLiteral("baseimp"), N(2500)}, {QStringLiteral("tipoope"), T(QStringLiteral("C"))},
                        {QStringLiteral("paisdepsus"), T(QStringLiteral("CY"))}, {QStringLiteral("nifdepsus"), T(kNifCy)},
                        {QStringLiteral("ndirdepsus"), I(1)}});
    }
    // Accounting companies 4, 8, 12 and so on. puenteComunes uses the same rule to register the
    // property that points to this asset, so the two conditions have to be kept alike.
    if (emp % 4 == 0 && !kex) {
        // A building let by the company: its asset and the year's depreciation.
        activos.agrega({{QStringLiteral("amo_cta"), T(QStringLiteral("2110001"))}, {QStringLiteral("amo_cla"), I(2)},
                        {QStringLiteral("amo_fec"), D(QDate(anyo_ - 5, 1, 1))}});
        linea(120, 1, QStringLiteral("68100000"), 1200, 0, {{QStringLiteral("dia_cod_amor"), T(QStringLiteral("2110001"))}});
        linea(120, 2, QStringLiteral("28110000"), 0, 1200, {});
    }
    // A rebuilt journal loses the sample's own rows first (a read finds whether there are any).
    const QList<QPair<QString, QString>> propias{
        {QStringLiteral("diario"), QStringLiteral("ejer = %1 AND dia_asien IN (101,102,103,110,120)").arg(anyo_)},
        {QStringLiteral("mayor"), QStringLiteral("may_cuenta = '43000009'")},
        {QStringLiteral("libopintra"), QStringLiteral("asto = 111")},
        {QStringLiteral("amortiza"), QStringLiteral("amo_cta = '2110001'")}};
    for (const auto &t : propias)
        if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(t.first, t.second), conn))
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.first, t.second), conn);
    // The last three can be empty, depending on the company, and inserting an empty Filas does
    // nothing.
    lineas.inserta(conn);
    mayor.inserta(conn);
    reserva.inserta(conn);
    activos.inserta(conn);
}

// The rows that belong to no single journal. It reads empconta, so contabilidad must have written
// the companies.
void Constructor::puenteComunes()
{
    const QString conn = connDe(QStringLiteral("zavoruzadi"));
    const QString rango = QStringLiteral("BETWEEN 1 AND %1").arg(o_.empresas);
    Filas partes{QStringLiteral("dircon"), {}, {}};
    for (const auto &p : QList<QPair<QString, QPair<QString, QString>>>{
             {kNifIe, {QStringLiteral("OCONNOR TRADING LTD"), QStringLiteral("IE")}},
             {kNifCy, {QStringLiteral("ANDREOU LTD"), QStringLiteral("CY")}},
             {kNifFr, {QStringLiteral("DUPONT DISTRIBUTION SARL"), QStringLiteral("FR")}}})
        partes.agrega({{QStringLiteral("dir_nif"), T(p.first)}, {QStringLiteral("dir_ndir"), I(1)},
                       {QStringLiteral("dir_ape1"), T(p.second.first)}, {QStringLiteral("dir_ape2"), T(QString())},
                       {QStringLiteral("dir_nom"), T(QString())}, {QStringLiteral("dir_pair"), T(p.second.second)},
                       {QStringLiteral("dir_pais"), T(p.second.second)}, {QStringLiteral("dir_prin"), T(QStringLiteral("S"))}});
    borraYInserta(QStringLiteral("zavoruzadi"), partes, QStringLiteral("dir_nif IN (%1, %2, %3)").arg(T(kNifIe), T(kNifCy), T(kNifFr)));

    // The withholdings' perceptors, living in Madrid, and the let premises of each company.
    Filas perceptores_{QStringLiteral("dircon"), {}, {}};
    QStringList nifs;
    for (const Perceptor &p : perceptores()) {
        const QString nif = NifPersona(p.numero);
        perceptores_.agrega({{QStringLiteral("dir_nif"), T(nif)}, {QStringLiteral("dir_ndir"), I(1)},
                             {QStringLiteral("dir_nie"), T(QStringLiteral("1"))}, {QStringLiteral("dir_ape1"), T(QLatin1String(p.ape1))},
                             {QStringLiteral("dir_ape2"), T(QLatin1String(p.ape2))}, {QStringLiteral("dir_nom"), T(QLatin1String(p.nom))},
                             {QStringLiteral("dir_sig"), T(QStringLiteral("CL"))}, {QStringLiteral("dir_dom"), T(QStringLiteral("ALCALA"))},
                             {QStringLiteral("dir_num"), T(QStringLiteral("12"))}, {QStringLiteral("dir_cpo"), T(QStringLiteral("28001"))},
                             {QStringLiteral("dir_cpro"), T(QStringLiteral("28"))}, {QStringLiteral("dir_cmun"), T(QStringLiteral("28079"))},
                             {QStringLiteral("dir_pro"), T(QStringLiteral("MADRID"))}, {QStringLiteral("dir_mun"), T(QStringLiteral("MADRID"))},
                             {QStringLiteral("dir_pob"), T(QStringLiteral("MADRID"))}, {QStringLiteral("dir_pais"), T(QStringLiteral("ES"))},
                             {QStringLiteral("dir_pair"), T(QStringLiteral("ES"))}, {QStringLiteral("dir_paisn"), T(QStringLiteral("724"))},
                             {QStringLiteral("dir_nacion"), T(QStringLiteral("724"))}, {QStringLiteral("dir_tipnif"), T(QStringLiteral("1"))},
                             {QStringLiteral("dir_fnac"), D(QDate(1975, 6, 1))}, {QStringLiteral("dir_finrep"), kCero},
                             {QStringLiteral("dir_baja"), T(QStringLiteral("N"))}, {QStringLiteral("dir_prin"), T(QStringLiteral("S"))},
                             {QStringLiteral("dir_pf"), T(QStringLiteral("S"))}, {QStringLiteral("dir_m347"), T(QStringLiteral("S"))}});
        nifs << T(nif);
    }
    borraYInserta(QStringLiteral("zavoruzadi"), perceptores_, QStringLiteral("dir_nif IN (%1)").arg(lista(nifs)));
    if (o_.diarios) {
        Filas locales{QStringLiteral("refcat"), {}, {}};
        QStringList refsU;
        // One property per company number, used by the accounting journal and the Kex journal
        // alike.
        for (int i = 1; i <= o_.empresas; ++i) {
            locales.agrega({{QStringLiteral("ref"), T(inmuebleRetencion(i))}, {QStringLiteral("situ"), T(QStringLiteral("1"))},
                            {QStringLiteral("sig"), T(QStringLiteral("CL"))}, {QStringLiteral("dom"), T(QStringLiteral("ATOCHA"))},
                            {QStringLiteral("tiponum"), T(QStringLiteral("NUM"))}, {QStringLiteral("num"), T(QString::number(i))},
                            {QStringLiteral("pob"), T(QStringLiteral("MADRID"))}, {QStringLiteral("mun"), T(QStringLiteral("MADRID"))},
                            {QStringLiteral("codmun"), T(QStringLiteral("079"))}, {QStringLiteral("cpro"), T(QStringLiteral("28"))},
                            {QStringLiteral("cpos"), T(QStringLiteral("28012"))}, {QStringLiteral("naturaleza"), T(QStringLiteral("1"))}});
            refsU << T(inmuebleRetencion(i));
        }
        borraYInserta(QStringLiteral("zavoruzadi"), locales, QStringLiteral("ref IN (%1)").arg(lista(refsU)));
    }

    // The properties of the accounting companies that keep a building.
    Filas inmuebles{QStringLiteral("refcatdateco"), {}, {}};
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_cod, emp_cif FROM empconta WHERE apli = 'C' AND emp_cod ") + rango, 0, conn);
    QStringList refs;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int emp = int(rs[QStringLiteral("emp_cod")].aNumero());
        // Without journals there is no asset to point to, so no property is registered either.
        if (!o_.diarios || emp % 4 != 0)
            continue;
        const QString ref = QStringLiteral("%1VH5797S0001WX").arg(emp, 6, 10, QLatin1Char('0'));
        // ctarefprin holds the code that puente gave the asset. ClsMascaraInmob follows this link
        // to find the date of the principal asset.
        inmuebles.agrega({{QStringLiteral("ejer"), I(anyo_)}, {QStringLiteral("ref"), T(ref)},
                          {QStringLiteral("nif"), T(rs[QStringLiteral("emp_cif")].aTexto())},
                          {QStringLiteral("ctarefprin"), T(QStringLiteral("2110001"))}});
        refs << T(ref);
    }
    ModSQL::CierraRs(rs);
    // With fewer than four companies, or without journals, there is none, and the condition would
    // be left with an empty list.
    if (!refs.isEmpty())
        borraYInserta(QStringLiteral("zavoruzadi"), inmuebles,
                      QStringLiteral("ejer = %1 AND ref IN (%2)").arg(anyo_).arg(lista(refs)));

    Filas configuracion{QStringLiteral("configuracion"), {}, {}};
    Filas ejerkex{QStringLiteral("ejerkex"), {}, {}};
    for (int i = 1; i <= o_.empresas; ++i) {
        for (const char *apli : {"C", "O"}) {
            QMap<QString, QString> c{{QStringLiteral("apli"), T(QLatin1String(apli))}, {QStringLiteral("tipo"), T(QStringLiteral("G"))},
                                     {QStringLiteral("emp"), I(i)}, {QStringLiteral("ctagto"), T(QString())},
                                     {QStringLiteral("ctasup"), T(QString())}};
            // All these options are set to N, so that all the rows have the same columns.
            for (const char *f : {"operacion", "ifaccuo", "pdes", "pedtipofac", "pedclregesp", "codincr", "pedcod"})
                c[QLatin1String(f)] = T(QStringLiteral("N"));
            configuracion.agrega(c);
        }
        // The fiscal years of Kex, without which there would be no later years to find when a mask
        // is carried forward.
        for (int y = anyo_ - 1; y <= anyo_; ++y)
            ejerkex.agrega({{QStringLiteral("emp"), I(i)}, {QStringLiteral("ejer"), I(y)}});
    }
    borraYInserta(QStringLiteral("zavoruzadi"), configuracion, QStringLiteral("apli IN ('C','O') AND emp ") + rango);
    borraYInserta(QStringLiteral("zavoruzadi"), ejerkex, QStringLiteral("emp ") + rango + susAnyos(QStringLiteral("ejer")));
}


// 303: ------------------------------------------------------------------------------
// The VAT journals of the return: fixed invoices (nothing drawn from the sample's
// sequence), one entry each from 3301 on, amounts grown with the company's number.
// Accounting journals leave the box code for the bridge to fill at generation (0, as
// real data); Kex journals carry it as the bridge's rule gives it, as Kex writes it.

constexpr int kPrimerAsiento303 = 3301;
// The upper end of the numbers kept for these invoices. Activities take blocks of ten from 3351,
// so blocks for activities 1 to 5 fit, the last beginning at 3391.
constexpr int kUltimoAsiento303 = 3399;

// Chooses the pattern of lines in anadeFactura303. The switch there has no default branch, so a
// new value writes no lines until it gets a case.
enum class Clase303 {
    Venta,          // customer, income account, output VAT
    Compra,         // expense account, input VAT, supplier
    Autoliquidada,  // expense, input VAT, output VAT, supplier (intra-EU, reverse charge)
    SinCuota,       // customer, income, an output-VAT line with base and no quota
    Compensacion,   // expense, input VAT (the flat-rate compensation), supplier
};

// One invoice in a table row, filled by position, so a new field has to be added to every row in
// the same place.
struct Factura303 {
    // The entry number itself in facturas303, but an offset from 0 to 4 in facturasActividad303,
    // where the caller adds the start of the activity's block.
    int asiento;
    int mes;
    Clase303 clase;
    // May be negative, for rectifying invoices; the lines then change sides.
    double base;          // before the company's share
    double tipo;          // VAT rate
    double recargo;       // surcharge rate, 0 none
    const char *contra;   // income or expense account
    const char *intra;
    const char *clop;
    const char *clregesp;
    const char *tipofac;
    int tiva;             // of the input-VAT line
    bool inversion;
    bool caja;            // cash criterion (key 07): its maturities in vencim
};

// Every section of the return once: general rates, surcharge, rectifying invoices (R1,
// and R2 on insolvency), intra-community acquisitions of goods and services, a domestic
// reverse charge (mark J, a Spanish supplier: no 349 operation), intra-community
// deliveries, exports, not subject, reverse-charge deliveries, cash criterion (a sale half collected in April, a purchase paid in March), domestic
// current and investment purchases, an import, the agricultural compensation, a
// rectified purchase, and the fourth quarter.
const QList<Factura303> &facturas303()
{
    using C = Clase303;
    // A row added here needs a number below 3351, where the activities' blocks begin. The rows
    // hold only fixed values, so the list can be changed without moving the sequence.
    static const QList<Factura303> f{
        {3301, 1, C::Venta, 1000, 21, 0, "70000000", "", "", "01", "F1", 1, false, false},
        {3302, 2, C::Venta, 400, 10, 0, "70000000", "", "", "01", "F1", 1, false, false},
        {3303, 3, C::Venta, 250, 4, 0, "70000000", "", "", "01", "F1", 1, false, false},
        {3304, 2, C::Venta, 600, 21, 5.2, "70000000", "", "", "01", "F1", 1, false, false},
        {3305, 5, C::Venta, -150, 21, 0, "70000000", "", "", "01", "R1", 1, false, false},
        {3306, 8, C::Venta, -80, 21, 0, "70000000", "", "", "01", "R2", 1, false, false},
        {3307, 3, C::Autoliquidada, 700, 21, 0, "60000000", "A", "P", "01", "F1", 3, false, false},
        {3308, 4, C::Autoliquidada, 300, 21, 0, "62300000", "I", "P", "09", "F1", 1, false, false},
        {3309, 6, C::Autoliquidada, 900, 21, 0, "62200000", "J", "I", "01", "F1", 1, false, false},
        {3310, 1, C::SinCuota, 2000, 0, 0, "70000000", "E", "P", "01", "F1", 0, false, false},
        {3311, 7, C::SinCuota, 1500, 0, 0, "70000000", "X", "", "01", "F1", 0, false, false},
        {3312, 10, C::SinCuota, 350, 0, 0, "70000000", "Z", "", "01", "F1", 0, false, false},
        {3313, 11, C::SinCuota, 800, 0, 0, "70000000", "I", "I", "01", "F1", 0, false, false},
        {3314, 2, C::Venta, 1200, 21, 0, "70000000", "", "", "07", "F1", 1, false, true},
        {3315, 1, C::Compra, 500, 21, 0, "60000000", "", "", "01", "F1", 1, false, false},
        {3316, 4, C::Compra, 300, 10, 0, "60000000", "", "", "01", "F1", 1, false, false},
        {3317, 3, C::Compra, 4000, 21, 0, "21300000", "", "", "01", "F1", 1, true, false},
        {3318, 5, C::Compra, 1100, 21, 0, "60000000", "", "", "01", "F5", 2, false, false},
        {3319, 9, C::Compensacion, 1000, 12, 0, "60000000", "", "", "02", "F6", 4, false, false},
        {3320, 10, C::Compra, -120, 21, 0, "60000000", "", "", "01", "R1", 1, false, false},
        {3321, 3, C::Compra, 600, 10, 0, "60000000", "", "", "07", "F1", 1, false, true},
        {3322, 12, C::Venta, 1300, 21, 0, "70000000", "", "", "01", "F1", 1, false, false},
        {3323, 12, C::Compra, 700, 21, 0, "60000000", "", "", "01", "F1", 1, false, false},
    };
    return f;
}

// The invoices of a simplified-regime activity, numbered from 3351 + 10 per activity:
// an agricultural one sells products of two classes and buys current and investment
// goods; a module one has an intra-community acquisition, a fixed-asset delivery, a
// reverse-charge purchase, an investment good and its own sales.
const QList<Factura303> &facturasActividad303(bool agricola)
{
    using C = Clase303;
    // The income and purchase accounts are those iva303Actividades gives a product class in the
    // ledger: two for the sales and one for the purchases.
    static const QList<Factura303> agr{
        {0, 2, C::Venta, 5000, 10, 0, "10300001", "", "", "01", "F1", 1, false, false},
        {1, 9, C::Venta, 2000, 10, 0, "10400001", "", "", "01", "F1", 1, false, false},
        {2, 11, C::Venta, 1500, 10, 0, "10300001", "", "", "01", "F1", 1, false, false},
        {3, 3, C::Compra, 800, 10, 0, "60100001", "", "", "01", "F1", 1, false, false},
        {4, 5, C::Compra, 3000, 21, 0, "21300000", "", "", "01", "F1", 1, true, false},
    };
    static const QList<Factura303> mod{
        {0, 3, C::Autoliquidada, 400, 21, 0, "60000000", "A", "P", "01", "F1", 3, false, false},
        {1, 6, C::Venta, 1000, 21, 0, "83000000", "", "", "01", "F1", 1, false, false},
        {2, 8, C::Autoliquidada, 500, 21, 0, "62200000", "J", "I", "01", "F1", 1, false, false},
        {3, 10, C::Compra, 2500, 21, 0, "21300000", "", "", "01", "F1", 1, true, false},
        {4, 2, C::Venta, 3000, 21, 0, "70000000", "", "", "01", "F1", 1, false, false},
    };
    // The entry numbers of both lists begin at 0 and are relative to the activity's block.
    return agricola ? agr : mod;
}

// To whole cents, with halves rounded away from zero: 123.456 becomes 123.46. Negative amounts are
// rounded by the same rule.
double centimos(double v) { return std::round(v * 100.0) / 100.0; }

// The lines of one invoice into `lineas` (and its maturities into `venc`, `des`).
void anadeFactura303(Filas &lineas, Filas &venc, Filas &des, const Factura303 &f, int asiento, int anyo, int emp,
                     QChar apli, int centro)
{
    // The amounts grow by one per cent for each company number: for company 5 a base of 600
    // becomes 630.00, with a quota of 132.30 at 21 % and a surcharge of 32.76 at 5.2 %.
    const double base = centimos(f.base * (100 + emp) / 100.0);
    const double cuota = centimos(base * f.tipo / 100.0);
    const double recargo = centimos(base * f.recargo / 100.0);
    // The day runs from 5 to 24 with the company's number, so it exists in all months.
    const QDate fecha(anyo, f.mes, std::min(5 + emp % 20, 28));
    const QString factura = QStringLiteral("I-%1-%2").arg(anyo).arg(asiento);
    const bool kex = apli == QLatin1Char('O');
    int lin = 0;
    // A line: positive amounts on the debit side, negative on the credit side.
    const auto linea = [&](const QString &cta, double importe, bool iva, double basei, double imprec, const QString &tipoven) {
        QMap<QString, QString> l;
        // One signed amount gives both columns, and neither is ever negative. In a rectifying sale
        // the signs turn round by themselves: the customer is credited and income is debited.
        const double debe = importe > 0 ? importe : 0, haber = importe < 0 ? -importe : 0;
        // Output VAT is told by its account. The distinction matters below, because both kinds of
        // line appear together in a self-assessed purchase.
        const bool repercutido = cta.startsWith(QLatin1String("477"));
        l[QStringLiteral("ejer")] = I(anyo);
        l[QStringLiteral("dia_asien")] = I(asiento);
        l[QStringLiteral("dia_lin")] = I(++lin);
        l[QStringLiteral("dia_fecha")] = D(fecha);
        l[QStringLiteral("dia_cuent")] = T(cta);
        l[QStringLiteral("dia_contra")] = T(f.clase == Clase303::Venta || f.clase == Clase303::SinCuota
                                                ? QStringLiteral("43000001") : QStringLiteral("40000001"));
        l[QStringLiteral("dia_ctacv")] = T(iva ? QLatin1String(f.contra) : QString());
        l[QStringLiteral("dia_fact")] = T(factura);
        // The VAT lines of an intra-community operation name the French partner; a domestic
        // reverse charge (J) is a Spanish supplier's.
        const QString intra = QLatin1String(f.intra);
        const bool socio = iva && (intra == QLatin1String("A") || intra == QLatin1String("I") || intra == QLatin1String("E"));
        l[QStringLiteral("dia_nif")] = T(socio ? kNifFr : QString());
        l[QStringLiteral("dia_pais")] = T(intra.isEmpty() || intra == QLatin1String("J") ? QStringLiteral("ES") : QStringLiteral("FR"));
        l[QStringLiteral("dia_cen")] = I(centro);
        l[QStringLiteral("dia_lg")] = T(QStringLiteral("N"));
        l[QStringLiteral("dia_debe")] = N(debe);
        l[QStringLiteral("dia_haber")] = N(haber);
        l[QStringLiteral("dia_basei")] = N(iva ? basei : 0);
        l[QStringLiteral("dia_iva")] = N(iva ? f.tipo : 0);
        l[QStringLiteral("dia_imprec")] = N(iva ? imprec : 0);
        l[QStringLiteral("dia_impret")] = N(0);
        l[QStringLiteral("dia_basef")] = N(iva ? basei : 0);
        // The quota with its own sign and without the surcharge, which is added in the same line.
        // For company 5's invoice with surcharge the credit is 165.06, and taking off 32.76 leaves
        // 132.30.
        l[QStringLiteral("dia_cuotaf")] = N(iva ? (repercutido ? haber - debe - imprec : debe - haber) : 0);
        l[QStringLiteral("dia_intra")] = T(iva ? QLatin1String(f.intra) : QString());
        l[QStringLiteral("dia_clop")] = T(iva ? QLatin1String(f.clop) : QString());
        // The kind given in the table holds for input VAT; an output line gets 1 and a line
        // without VAT 0.
        l[QStringLiteral("dia_tiva")] = I(iva && !repercutido ? f.tiva : iva ? 1 : 0);
        l[QStringLiteral("dia_tipo0")] = I(0);
        l[QStringLiteral("dia_binver")] = T(iva && f.inversion ? QStringLiteral("S") : QStringLiteral("N"));
        l[QStringLiteral("dia_cricp")] = T(iva && f.caja ? QStringLiteral("Z") : QString());
        l[QStringLiteral("dia_concacre")] = T(QLatin1String(f.tipofac) == QLatin1String("R2") ? QStringLiteral("S") : QStringLiteral("N"));
        // Only invoices under the cash criterion point to their maturities; elsewhere it stays at
        // 0.
        l[QStringLiteral("dia_ven")] = I(iva && f.caja ? asiento : 0);
        l[QStringLiteral("dia_numven")] = I(asiento);
        l[QStringLiteral("dia_plazoven")] = I(1);
        l[QStringLiteral("dia_tipoven")] = T(tipoven);
        l[QStringLiteral("dia_ejerven")] = I(anyo);
        l[QStringLiteral("cierrei")] = kCero;
        l[QStringLiteral("dia_tipofac")] = T(iva ? QLatin1String(f.tipofac) : QString());
        l[QStringLiteral("dia_clregesp")] = T(iva ? QLatin1String(f.clregesp) : QString());
        l[QStringLiteral("dia_clregesp1")] = T(QString());
        l[QStringLiteral("dia_clregesp2")] = T(QString());
        l[QStringLiteral("ndir")] = I(socio ? 1 : 0);
        // The box: Kex writes it by the bridge's rule; the accounting program leaves it.
        double apartado = 0;
        // The values given here must be those written in the row, since the box is worked out from
        // them. For this reason the kind of VAT is chosen by the same test as in dia_tiva.
        if (kex && iva) {
            ModComImpConKex::LineaIva v;
            v.dia_cuent = cta;
            v.dia_fact = factura;
            v.dia_lg = QStringLiteral("N");
            v.dia_debe = debe;
            v.dia_Haber = haber;
            v.dia_imprec = imprec;
            v.dia_Basei = basei;
            v.Dia_iva = f.tipo;
            v.dia_Intra = QLatin1String(f.intra);
            v.dia_clop = QLatin1String(f.clop);
            v.dia_fecha = fecha;
            v.dia_tipofac = QLatin1String(f.tipofac);
            v.dia_ClRegEsp = QLatin1String(f.clregesp);
            v.dia_tiva = qint16(repercutido ? 1 : f.tiva);
            v.dia_binver = f.inversion ? QStringLiteral("S") : QStringLiteral("N");
            ModComImpConKex::DeterminaApartado(v);
            apartado = v.Dia_AptdoIVA;
        }
        l[QStringLiteral("dia_aptdoiva")] = I(qint64(apartado));
        lineas.agrega(l);
    };
    // The last two places of the account are the rate: 21 gives 47700021 and 4 gives 47700004.
    const QString iva477 = QStringLiteral("477000%1").arg(int(f.tipo), 2, 10, QLatin1Char('0'));
    const QString iva472 = QStringLiteral("472000%1").arg(int(f.tipo), 2, 10, QLatin1Char('0'));
    const QString contra = QLatin1String(f.contra);
    switch (f.clase) {
    case Clase303::Venta:
        // The customer owes base, quota and surcharge. The VAT line takes the last two together
        // and states the surcharge apart, so the entry balances.
        linea(QStringLiteral("43000001"), base + cuota + recargo, false, 0, 0, QStringLiteral("C"));
        linea(contra, -base, false, 0, 0, QStringLiteral("C"));
        linea(iva477, -(cuota + recargo), true, base, recargo, QStringLiteral("C"));
        break;
    case Clase303::SinCuota:
        linea(QStringLiteral("43000001"), base, false, 0, 0, QStringLiteral("C"));
        linea(contra, -base, false, 0, 0, QStringLiteral("C"));
        // The quota is zero, but without this line the base, the operation key and the invoice
        // type would be nowhere in the journal.
        linea(QStringLiteral("47700000"), 0, true, base, 0, QStringLiteral("C"));
        break;
    // Both are an expense and a quota against the supplier; what sets the compensation apart is in
    // the fields of the table, not in the lines.
    case Clase303::Compra:
    case Clase303::Compensacion:
        linea(contra, base, false, 0, 0, QStringLiteral("P"));
        linea(iva472, cuota, true, base, 0, QStringLiteral("P"));
        linea(QStringLiteral("40000001"), -(base + cuota), false, 0, 0, QStringLiteral("P"));
        break;
    // The buyer enters the quota as deductible and as due, so the two cancel out and the supplier
    // is owed only the base.
    case Clase303::Autoliquidada:
        linea(contra, base, false, 0, 0, QStringLiteral("P"));
        linea(iva472, cuota, true, base, 0, QStringLiteral("P"));
        linea(iva477, -cuota, true, base, 0, QStringLiteral("P"));
        linea(QStringLiteral("40000001"), -base, false, 0, 0, QStringLiteral("P"));
        break;
    }
    // Other invoices leave venc and des untouched, which is why iva303Actividades can pass them
    // and not write them.
    if (!f.caja)
        return;
    // Cash criterion: a sale in two instalments, the first collected two months later,
    // the second due at the end of the next year; a purchase paid in the same month.
    const bool venta = f.clase == Clase303::Venta;
    const QString carte = venta ? QStringLiteral("C") : QStringLiteral("P");
    const int plazos = venta ? 2 : 1;
    for (int p = 1; p <= plazos; ++p) {
        const bool pagado = p == 1;
        // The February sale is collected in April, in another quarter than its invoice. The
        // purchase is paid on the 28th of its own month, which is after its invoice day of 24 at
        // the latest.
        const QDate liq = venta ? fecha.addMonths(2) : QDate(anyo, f.mes, 28);
        // The last instalment takes what remains after the others, so the parts add up to the
        // invoice even if a half does not fall on a whole cent. For company 5, 1260.00 is split
        // into 630.00 and 630.00.
        const double b = p == plazos ? base - centimos(base / plazos) * (plazos - 1) : centimos(base / plazos);
        const double c = p == plazos ? cuota - centimos(cuota / plazos) * (plazos - 1) : centimos(cuota / plazos);
        // An instalment that is still open has the zero date both as settled and as collected, and
        // its limit is the end of the following year.
        venc.agrega({{QStringLiteral("ven_num"), I(asiento)}, {QStringLiteral("ven_plazo"), I(p)},
                     {QStringLiteral("ven_carte"), T(carte)}, {QStringLiteral("ven_eje"), I(anyo)},
                     {QStringLiteral("ven_cricp"), T(QStringLiteral("Z"))}, {QStringLiteral("ven_feccontrol"), kCero},
                     {QStringLiteral("ven_fecliq"), pagado ? D(liq) : kCero},
                     {QStringLiteral("ven_fecmax"), D(pagado ? QDate(anyo, 12, 31) : QDate(anyo + 1, 12, 31))},
                     {QStringLiteral("ven_feccobro"), pagado ? D(liq) : kCero},
                     {QStringLiteral("ven_tipocobro"), T(QString())}});
        // The breakdown says how much base and quota each instalment carries; it is tied to the
        // maturity by number, instalment and letter.
        des.agrega({{QStringLiteral("des_num"), I(asiento)}, {QStringLiteral("des_plazo"), I(p)},
                    {QStringLiteral("des_carte"), T(carte)}, {QStringLiteral("des_basei"), N(b)},
                    {QStringLiteral("des_cuotai"), N(c)}});
    }
}

// Writes the invoices of facturas303 into one journal, all under centre 1. The journal must have
// been created by diario.
void Constructor::iva303(QChar apli, int emp)
{
    const QString conn = connDe(EsquemaHermanos::CatalogoDiario(apli, emp));
    Filas lineas{QStringLiteral("diario"), {}, {}};
    Filas venc{QStringLiteral("vencim"), {}, {}};
    Filas des{QStringLiteral("vencimdes"), {}, {}};
    for (const Factura303 &f : facturas303())
        anadeFactura303(lineas, venc, des, f, f.asiento, anyo_, emp, apli, 1);
    // A rebuilt journal loses the sample's own rows first.
    const QString rango = QStringLiteral("BETWEEN %1 AND %2").arg(kPrimerAsiento303).arg(kUltimoAsiento303);
    // The range goes beyond these invoices and takes in the blocks of the activities, so
    // iva303Actividades has to run after this and write its entries again.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM diario WHERE dia_asien ") + rango, conn)) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = %1 AND dia_asien %2").arg(I(anyo_), rango), conn);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM vencim WHERE ven_eje = %1 AND ven_num %2").arg(I(anyo_), rango), conn);
        // The breakdowns have no year, so one set serves the entries of both years. That works
        // because the amounts depend on the company's number and not on the year.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM vencimdes WHERE des_num ") + rango, conn);
    }
    lineas.inserta(conn);
    venc.inserta(conn);
    des.inserta(conn);
}

// Writes the invoices of farming and module activities. It reads the branches from the table, so
// it follows kex, and it uses the journals already created there.
void Constructor::iva303Actividades()
{
    if (!o_.diarios)
        return;
    // The product classes of the agricultural VAT, the year before and the fiscal year:
    // quota index (a fraction of the sales) and payment-on-account percentage.
    Filas clases{QStringLiteral("agriva"), {}, {}};
    for (int y = anyo_ - 1; y <= anyo_; ++y) {
        // Classes 1 and 2 are the ones the ledger accounts below refer to as text, so both have to
        // change together. The index is a fraction, 0.12, while the payment on account is a
        // percentage, 2.
        clases.agrega({{QStringLiteral("ejer"), I(y)}, {QStringLiteral("cod"), I(1)}, {QStringLiteral("iva"), N(0.12)},
                       {QStringLiteral("trimestre"), N(2)}, {QStringLiteral("nom"), T(QStringLiteral("CEREALES"))}});
        clases.agrega({{QStringLiteral("ejer"), I(y)}, {QStringLiteral("cod"), I(2)}, {QStringLiteral("iva"), N(0.10)},
                       {QStringLiteral("trimestre"), N(2)}, {QStringLiteral("nom"), T(QStringLiteral("HORTALIZAS"))}});
    }
    borraYInserta(QStringLiteral("comun"), clases,
                  QStringLiteral("ejer BETWEEN %1 AND %2 AND cod IN (1, 2)").arg(anyo_ - 1).arg(anyo_));

    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ram_emp, ram_cod, ram_tip FROM ramas WHERE ram_rgd = 3 AND ram_tip IN (2, 3) "
                                  "AND ejer = %1 AND ram_emp BETWEEN 1 AND %2 ORDER BY ram_emp, ram_cod")
                       .arg(anyo_).arg(o_.empresas),
                   ModSQL::adOpenForwardOnly, connDe(QStringLiteral("zavoruzadi")));
    // Grouped by company because all the activities of a company write to the same journal, which
    // is then cleaned and filled once.
    QMap<int, QList<QPair<int, bool>>> porEmpresa;   // company: activity, agricultural
    for (; !rs.Eof(); rs.MoveNext())
        porEmpresa[int(rs[QStringLiteral("ram_emp")].aNumero())]
            << qMakePair(int(rs[QStringLiteral("ram_cod")].aNumero()), int(rs[QStringLiteral("ram_tip")].aNumero()) == 2);
    ModSQL::CierraRs(rs);

    for (auto it = porEmpresa.constBegin(); it != porEmpresa.constEnd(); ++it) {
        const int emp = it.key();
        const QString conn = connDe(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp));
        Filas mayor{QStringLiteral("mayor"), {}, {}};
        // The third value is the class of the products sold and the fourth the class that a
        // purchase is assigned to; an account has one or the other.
        const auto cuenta = [&mayor](const char *cta, const char *titulo, const char *clase, const char *soportado) {
            mayor.agrega({{QStringLiteral("may_cuenta"), T(QLatin1String(cta))}, {QStringLiteral("may_titulo"), T(QLatin1String(titulo))},
                          {QStringLiteral("may_claiva"), T(QLatin1String(clase))},
                          {QStringLiteral("may_claivasop"), T(QLatin1String(soportado))}});
        };
        cuenta("10300001", "VENTAS DE CEREALES", "1", "");
        cuenta("10400001", "VENTAS DE HORTALIZAS", "2", "");
        cuenta("60100001", "COMPRAS DE ABONOS", "", "1");
        QStringList cuentas;
        for (const QStringList &v : std::as_const(mayor.valores))
            cuentas << v.at(mayor.columnas.indexOf(QStringLiteral("may_cuenta")));
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mayor WHERE may_cuenta IN (%1)").arg(lista(cuentas)), conn);
        mayor.inserta(conn);

        Filas lineas{QStringLiteral("diario"), {}, {}};
        Filas venc{QStringLiteral("vencim"), {}, {}};
        Filas des{QStringLiteral("vencimdes"), {}, {}};
        for (const auto &act : it.value())
            for (const Factura303 &f : facturasActividad303(act.second))
                anadeFactura303(lineas, venc, des, f, 3351 + 10 * (act.first - 1) + f.asiento, anyo_, emp,
                                QLatin1Char('O'), act.first);
        // Cleared once per company, after gathering all its activities; done for each activity, it
        // would remove the entries of the one before. The entries below 3351 that iva303 wrote
        // stay.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario WHERE ejer = %1 AND dia_asien BETWEEN 3351 AND %2")
                               .arg(I(anyo_), I(kUltimoAsiento303)),
                           conn);
        // None of these invoices uses the cash criterion, so venc and des are empty and only the
        // lines are written. An invoice with maturities in those lists would need both inserted
        // here.
        lineas.inserta(conn);
    }
}
} // namespace

// Takes the number to eight places, with zeros in front and any higher digits cut off, so 1234
// becomes "00001234". The returned text is what Vnif makes of those digits.
QString NifPersona(quint32 numero)
{
    const QString digitos = QStringLiteral("%1").arg(numero % 100000000u, 8, 10, QLatin1Char('0'));
    Vnif v;
    return v.Validar(digitos);
}

QString CifEntidad(QChar letra, quint32 numero)
{
    const QString cuerpo = QStringLiteral("%1").arg(numero % 10000000u, 7, 10, QLatin1Char('0'));
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = cuerpo.at(i).unicode() - '0';
        // The first, third, fifth and seventh digits are doubled, and the digits of the result
        // added; the others count as they are. For 1234567 the doubled ones give 2, 6, 1 and 5,
        // which with 2, 4 and 6 make 26.
        if (i % 2 == 0) {
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    // What is missing to the next ten: 26 gives 4, so the letter B yields B12345674. The outer
    // remainder turns the 10 of an exact multiple into 0.
    const int control = (10 - suma % 10) % 10;
    return QString(letra) + cuerpo + QString::number(control);
}

void Construye(const QString &connServidor, const OpcionesMuestra &opciones)
{
    // With a year given there is one build, and the company rows are those of that same year.
    if (opciones.anyo > 0) {
        Constructor(connServidor, opciones, opciones.anyo).construye();
        return;
    }
    // Both editions' years, whichever edition builds it, so that an office changes its
    // year on the same database; the edition's own year last, so that the companies'
    // rows (registration dates and all) are those of its year.
    const int propio = Edition::actual().ano();
    QList<int> anyos;
    for (int a : kAnyosMuestra)
        if (a != propio)
            anyos << a;
    // Added in any case, so the edition's year is built even when it is not among the sample
    // years.
    anyos << propio;
    for (int a : std::as_const(anyos)) {
        OpcionesMuestra o = opciones;
        o.anyo = a;
        // A new object for each year starts again from the same seed, and no draw depends on the
        // year, so the same companies and people come out and their rows are replaced rather than
        // doubled. The edition's year goes along so that company 3 has nothing before its
        // registration.
        Constructor(connServidor, o, propio).construye();
    }
}

// The short form sets only the number of companies and the seed; the other options, the year and
// the journals among them, keep the defaults of OpcionesMuestra.
void Construye(const QString &connServidor, int empresas, quint32 semilla)
{
    OpcionesMuestra o;
    o.empresas = empresas;
    o.semilla = semilla;
    Construye(connServidor, o);
}

}
