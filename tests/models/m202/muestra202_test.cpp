// The 202 of the 2020 edition over the sample's accounting companies: their fiscal
// years are the calendar year (no "período partido" warning), and a company left
// out of the period for its registration date is named in the warnings file.

#include "common/consulta_empresas.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m202/gen202.h"
#include "bridge/muestra.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace {

class Muestra202 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        muestra2020(4);
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
    }
    bool genera(int per)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = 1;
        p.hastaEmpresa = 4;
        p.periodo = per;
        p.mensu = QStringLiteral("T");
        p.desdeFecha = QvaRCom::FechaPeriodo(per, 2020, true, QStringLiteral("202"), false);
        p.hastaFecha = QvaRCom::FechaPeriodo(per, 2020, false, QStringLiteral("202"), false);
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("202"), 1, 4, p.desdeFecha, per, p.hastaFecha,
                                                        QStringLiteral("T"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return Gen202::GeneraModelo202(p);
    }
    QStringList avisos()
    {
        QFile f(Gen202::FicheroAvisos());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).mid(3);
    }
    QList<int> generadas(int per)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM mod202 WHERE ano = 2020 AND per = ? ORDER BY emp"), ModSQL::Parametros{per},
                       modelos());
        QList<int> r;
        for (; !rs.Eof(); rs.MoveNext())
            r << int(rs.campo(0).entero());
        return r;
    }
};

TEST_P(Muestra202, EjercicioNaturalYEmpresaDadaDeAltaDespuesDelPeriodo)
{
    Guion g;
    ASSERT_TRUE(genera(1));
    const QStringList l = avisos();
    for (const QString &linea : l)
        EXPECT_FALSE(linea.contains(QStringLiteral("período partido"))) << linea.toStdString();
    // Company 3 was registered on 10/08/2020, after the first period.
    EXPECT_TRUE(l.contains(QStringLiteral(" Empresa 3 dada de alta el 10/08/2020: no se genera el modelo del período 1P.")))
        << l.join('\n').toStdString();
    EXPECT_EQ(generadas(1), (QList<int>{1, 2, 4})) << l.join('\n').toStdString();
    // The second period (to the end of September) takes it.
    ASSERT_TRUE(genera(2));
    EXPECT_EQ(generadas(2), (QList<int>{1, 2, 3, 4}));
    for (const QString &linea : avisos())
        EXPECT_FALSE(linea.contains(QStringLiteral("Empresa 3 dada"))) << linea.toStdString();
}

// The sample's companies make the 202 under a modality the program knows (B, from the
// journal by the 17 % of its mask): box 09 is 17 % of box 07, the base, and a company
// with a positive result gets an instalment.
TEST_P(Muestra202, ModalidadConocidaYElPagoDelResultado)
{
    Guion g;
    ASSERT_TRUE(genera(1));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, c04, c07, c08, c09 FROM mod202 WHERE ano = 2020 AND per = 1 ORDER BY emp"),
                   {}, modelos());
    int conResultado = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const double c07 = rs.campo(QStringLiteral("c07")).aNumero();
        SCOPED_TRACE(rs.campo(QStringLiteral("emp")).aTexto().toStdString());
        EXPECT_EQ(rs.campo(QStringLiteral("c08")).aNumero(), 17);
        EXPECT_NEAR(rs.campo(QStringLiteral("c09")).aNumero(), QvaRCom::Redondea(0.17 * c07, 2), 0.001);
        if (rs.campo(QStringLiteral("c04")).aNumero() > 0) {
            ++conResultado;
            EXPECT_GT(rs.campo(QStringLiteral("c09")).aNumero(), 0);
        }
    }
    EXPECT_GT(conResultado, 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Muestra202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
