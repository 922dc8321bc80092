// Every statement a full run of each model sends to the sibling programs' catalogs
// (generation, AEAT file and paper listing over the sample companies of each
// application), read as it goes: on PostgreSQL, whose tables refuse an unknown
// column and a value wider than its column, none may be refused. The stand-in
// holds only the sibling programs' own columns at their widths, so a column the
// program invents, or a value cut for a real sibling table, shows here.

#include "models/entorno_modelos.h"
#include "common/consulta_empresas.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/registros_anuales.h"
#include "import/importa180.h"
#include "import/importa190.h"
#include "import/importa193.h"
#include "import/importa347.h"
#include "data/valores_programa.h"
#include "bridge/muestra.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <QRegularExpression>

namespace {

// Answers as a user who accepts what each question proposes: the default or
// first button, Yes, the value offered; records the SQL-error windows.
class Complaciente : public Interaccion {
public:
    explicit Complaciente(QString carpeta) : carpeta_(std::move(carpeta)) { estableceInteraccion(this); }
    ~Complaciente() override { estableceInteraccion(nullptr); }

    int mensaje(const QString &, int codigo, const QString &, const QStringList &botones, int) override
    {
        if (!botones.isEmpty())
            return 1;
        switch (codigo & 7) {
        case 2: return 5;                 // abort, retry, ignore: ignore
        case 3: case 4: return 6;         // yes
        case 5: return 2;                 // retry, cancel: cancel
        default: return 1;
        }
    }
    Valor pideDato(const PeticionDato &p) override { return p.defecto; }
    void progreso(bool, const QString &, bool) override {}
    RespuestaErrorSql errorSql(const InfoErrorSql &e) override
    {
        ventanas << e.sentencia;
        return RespuestaErrorSql::Continuar;
    }
    QString eligeCarpeta(const QString &) override { return carpeta_; }
    void mensajeSistema(const QString &, const QString &, int) override {}

    QStringList ventanas;

private:
    QString carpeta_;
};

// A catalog of the sibling programs: the family's, the shared company catalog,
// the reference one, a year's payroll or a company's journal.
const QRegularExpression &catalogoHermano()
{
    static const QRegularExpression re(QStringLiteral("^(qvinto|zavoruzadi|comun|nomina\\d\\d|qvcon\\d+|qvkex\\d+)$"));
    return re;
}
const QRegularExpression &nombraHermano()
{
    static const QRegularExpression re(QStringLiteral("\\b(qvinto|zavoruzadi|comun|nomina\\d\\d|qvcon\\d+|qvkex\\d+)\\s*\\."),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

class SentenciasHermanos : public EntornoModelo {
protected:
    // The statements of one run that reach a sibling catalog, and those refused.
    struct Registro {
        int enviadas = 0;
        QStringList rechazadas;
    };

    Registro ejecuta(const std::function<void()> &corrida)
    {
        Registro r;
        const auto anterior = ModSQL::ObservaSentencias([&r](const ModSQL::SentenciaEnviada &s) {
            if (!catalogoHermano().match(s.catalogo).hasMatch() && !nombraHermano().match(s.sql).hasMatch())
                return;
            ++r.enviadas;
            if (s.rechazada && !s.sonda)
                r.rechazadas << s.catalogo + QStringLiteral(": ") + s.error + QStringLiteral("\n    ") + s.sql.simplified();
        });
        try {
            corrida();
        } catch (const ErrorSql &e) {
            r.rechazadas << QStringLiteral("(corrida abandonada) ") + e.descripcion();
        } catch (const std::exception &e) {
            r.rechazadas << QStringLiteral("(corrida abandonada) ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
            r.rechazadas << QStringLiteral("(corrida abandonada)");
        }
        ModSQL::ObservaSentencias(anterior);
        return r;
    }
};

TEST_P(SentenciasHermanos, NingunaSentenciaDeUnaCorridaCompletaEsRechazadaPorLasTablasHermanas)
{
    OpcionesMuestra o;
    o.empresas = 4;
    o.anyo = 2021;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    // The sample has no payroll figures: one employee of company 1 with a month and
    // undeclared arrears, so the payroll runs read and mark them.
    const QString nom = db->conn(QStringLiteral("nomina21"));
    InsertaFila(nom, QStringLiteral("personal"), {{QStringLiteral("opecod"), QStringLiteral("0010001")},
                                                  {QStringLiteral("opemat"), QStringLiteral("1")},
                                                  {QStringLiteral("regimen"), QStringLiteral("G")},
                                                  {QStringLiteral("ope190"), QStringLiteral("A")}});
    InsertaFila(nom, QStringLiteral("acumulado"), {{QStringLiteral("apecod"), QStringLiteral("0010001")},
                                                   {QStringLiteral("apematri"), QStringLiteral("1")},
                                                   {QStringLiteral("regimen"), QStringLiteral("G")},
                                                   {QStringLiteral("apemes"), 1},
                                                   {QStringLiteral("apebirpf"), 1500.0},
                                                   {QStringLiteral("apecirpf"), 225.0}});
    InsertaFila(nom, QStringLiteral("atrant"), {{QStringLiteral("atr_cod"), QStringLiteral("0010001")},
                                                {QStringLiteral("atr_cla"), QStringLiteral("A")},
                                                {QStringLiteral("regimen"), QStringLiteral("G")},
                                                {QStringLiteral("atr_per"), 0},
                                                {QStringLiteral("atr_birpf"), 100.0},
                                                {QStringLiteral("atr_cirpf"), 15.0}});
    const QString carpeta = e->raiz() + QStringLiteral("/salida");
    QDir().mkpath(carpeta);

    // A window a run opens (the VAT books' dialog, a preview) is closed at once, as a
    // user who only wants the run would.
    QTimer cierra;
    QObject::connect(&cierra, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    });
    cierra.start(20);

    int corridas = 0;
    for (const ModeloFiscal *m : RegistroModelos::Todos()) {
        // A model with no node of its own in the tree (the VAT books) runs for both journals.
        const QStringList aplicaciones =
            m->aplicaciones.isEmpty() ? QStringList{QStringLiteral("C"), QStringLiteral("O")} : m->aplicaciones;
        for (const QString &apli : aplicaciones) {
            arranca(apli, QStringLiteral("G"));
            Mmain::PonRutasLog();
            Mmain::CreaLogAcceso();
            Complaciente c(carpeta);
            const QString nombre = m->codigo + QLatin1Char('/') + apli;

            PeticionGeneracion g;
            g.desdeEmpresa = 1;
            g.hastaEmpresa = 9999;
            const bool mensual = m->periodos == Periodos::Mensual;
            g.periodo = m->anual() ? 4 : 1;
            g.mensu = m->anual() ? QString() : mensual ? QStringLiteral("M") : QStringLiteral("T");
            g.desdeFecha = QDate(2021, 1, 1);
            g.hastaFecha = m->anual() ? QDate(2021, 12, 31) : mensual ? QDate(2021, 1, 31) : QDate(2021, 3, 31);
            const Sentencia s = ComunMod::SqlEmpresasModelo(m->codigo, g.desdeEmpresa, g.hastaEmpresa, g.desdeFecha,
                                                            g.periodo, g.hastaFecha, g.mensu);
            g.consultaEmpresas = s.sql;
            g.parametrosEmpresas = s.parametros;

            QString fichero;   // the last AEAT file written
            QList<std::pair<QString, std::function<void()>>> pasos;
            if (m->genera)
                pasos.append({QStringLiteral("generación"), [&] { m->genera(g); }});
            for (const char *m_ : {"I", "L"}) {
                const QString modo = QLatin1String(m_);
                if (!m->listaFichero)
                    continue;
                pasos.append({modo == QLatin1String("I") ? QStringLiteral("fichero") : QStringLiteral("listado"), [&, modo] {
                                  PeticionListado l;
                                  l.desdeEmpresa = 1;
                                  l.hastaEmpresa = 9999;
                                  l.periodo = g.periodo;
                                  l.mensu = g.mensu;
                                  l.modo = modo;
                                  l.fechaPresentacion = QDate(2021, 4, 20);
                                  m->listaFichero(l);
                                  if (modo == QLatin1String("I"))
                                      fichero = l.fichero;
                              }});
            }
            // The models that import: last year's statement and the file just written,
            // into company 1 (its NIF as the import window shows it).
            const auto importa = [&, codigo = m->codigo] {
                OpcionesImportacion o;
                o.Emp = 1;
                Recordset n;
                if (apli == QLatin1String("N"))
                    ModSQL::AbreRs(n, QStringLiteral("SELECT empcif FROM empresas WHERE empcod = '001'"), {}, nom);
                else
                    ModSQL::AbreRs(n, QStringLiteral("SELECT emp_cif FROM empconta WHERE emp_cod = 1 AND apli = ?"), {apli},
                                   db->conn(QStringLiteral("zavoruzadi")));
                o.CifE = n.Eof() ? QString() : n.campo(0).aTexto();
                o.Ruta = fichero;
                if (codigo == QLatin1String("180")) {
                    Importa180::ImportaAnterior180(o);
                    Importa180::ImportaFichero180(o);
                } else if (codigo == QLatin1String("190")) {
                    Importa190::ImportaAnterior190(o);
                    Importa190::ImportaFichero190Actual(o);
                } else if (codigo == QLatin1String("193")) {
                    Importa193::ImportaAnterior193(o);
                    Importa193::ImportaFichero193(o);
                } else if (codigo == QLatin1String("347")) {
                    Importa347::ImportaAnterior347(o);
                    Importa347::Proceso347Fic(o, true);
                }
            };
            if (QStringList{QStringLiteral("180"), QStringLiteral("190"), QStringLiteral("193"), QStringLiteral("347")}
                    .contains(m->codigo))
                pasos.append({QStringLiteral("importación"), importa});
            for (const auto &[paso, corrida] : pasos) {
                const Registro r = ejecuta(corrida);
                ++corridas;
                if (paso == QStringLiteral("generación")) {
                    EXPECT_GT(r.enviadas, 0) << nombre.toStdString();
                }
                EXPECT_TRUE(r.rechazadas.isEmpty())
                    << nombre.toStdString() << " " << paso.toStdString() << ":\n" << r.rechazadas.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_TRUE(c.ventanas.isEmpty()) << nombre.toStdString() << ":\n" << c.ventanas.join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_GT(corridas, 30);
    // The runs did their work: the payroll 111 of company 1 was stored and its arrears marked.
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE apli = 'N' AND emp = 1 AND per = 1"), {}, modelos());
    EXPECT_EQ(rs.campo(0).aNumero(), 1);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT atr_per FROM atrant"), {}, nom);
    EXPECT_EQ(rs.campo(0).aNumero(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, SentenciasHermanos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
