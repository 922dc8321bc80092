// The 190 of the 2020 edition over the sample's accounting companies: their journals'
// withholdings of an employee (key A) and of a professional (G 01) name perceptors of
// the directory, so each gets its line with its name and province, the run has no
// line it could not attribute, and the file holds both perceptors. Company 3,
// registered inside the year, is named for its lines before that date.

#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/recordset.h"
#include "models/m190/fichero190.h"
#include "models/m190/genera190.h"
#include "bridge/muestra.h"
#include "platform/texto_ansi.h"

#include <QRegularExpression>

#include <cmath>

namespace {

class Muestra190 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        muestra2020(3);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    QStringList filas(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b190_nif, b190_cla, b190_scla, b190ertb, b190ertc, b190_ape1, b190_nom, b190_cpro "
                                      "FROM mod190 WHERE emp = ? AND b190_cod <> 999999 ORDER BY b190_cla"),
                       ModSQL::Parametros{emp}, modelos());
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < 8; ++i)
                c << (i == 3 || i == 4 ? QString::number(rs.campo(i).aNumero(), 'f', 2) : QvaRCom::NuloACadena(rs.campo(i)).trimmed());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

double centimos(double v) { return std::round(v * 100) / 100; }

TEST_P(Muestra190, LasRetencionesDeLaMuestraTienenPerceptor)
{
    PeticionGeneracion p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 3;
    p.mensu = QStringLiteral("A");
    p.desdeFecha = QDate(2020, 1, 1);
    p.hastaFecha = QDate(2020, 12, 31);
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("190"), 1, 3, p.desdeFecha, 0, p.hastaFecha, QStringLiteral("A"));
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(p));
    const QString empleado = Muestra::NifPersona(50123456u), profesional = Muestra::NifPersona(52987654u);
    for (int emp = 1; emp <= 3; ++emp) {
        // The sample's entries 101 and 102: base 1,000 + 10 per company number, and 500 + it, both at 15 %.
        const double a = 1000 + 10 * emp, gb = 500 + emp;
        EXPECT_EQ(filas(emp), (QStringList{
                                  QStringLiteral("%1|A||%2|%3|SERRANO|LAURA|28").arg(empleado).arg(a, 0, 'f', 2).arg(centimos(a * 0.15), 0, 'f', 2),
                                  QStringLiteral("%1|G|01|%2|%3|PRIETO|TOMAS|28").arg(profesional).arg(gb, 0, 'f', 2).arg(centimos(gb * 0.15), 0, 'f', 2)}))
            << emp;
    }
    // Company 3 was registered on 10/08/2020 and its withholdings are of 15/02/2020:
    // the only remark, shown in the incident file; the figures stay as computed.
    ASSERT_EQ(g.abiertos.size(), 1);
    const QString incidencias = TextoAnsi::Decodifica(BytesDe(g.abiertos.first()));
    const QString antes = QStringLiteral("Apuntes de retención anteriores al alta de la empresa (10/08/2020): ");
    EXPECT_EQ(incidencias.count(antes), 1) << incidencias.toStdString();
    EXPECT_TRUE(incidencias.contains(QRegularExpression(QStringLiteral("\\n +3 +") + QRegularExpression::escape(antes)
                                                        + QStringLiteral("\\d+, del 15/02/2020\\. Se incluyen en el modelo; revíselos\\."))))
        << incidencias.toStdString();

    PeticionListado l;
    l.desdeEmpresa = 1;
    l.hastaEmpresa = 1;
    l.modo = QStringLiteral("I");
    EXPECT_EQ(Mod190::GeneraFichero190(l), 1);
    const QList<QByteArray> registros = BytesDe(l.fichero).split('\n');
    ASSERT_EQ(registros.size(), 4);   // declarant, two perceptors, the last line end
    EXPECT_EQ(registros[1].mid(17, 9), empleado.toLatin1());
    EXPECT_EQ(registros[2].mid(17, 9), profesional.toLatin1());
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
