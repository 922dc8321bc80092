#include "bridge/actualiza_contabilidad.h"
#include "bridge/apartado_iva.h"
#include "bridge/comprobacion349.h"
#include "bridge/mascara_inmob.h"
#include "bridge/retenciones_modelo.h"
#include "entorno_puente.h"
#include "bridge/muestra.h"

namespace {

class MuestraPuente : public ::testing::TestWithParam<Motor> {};

QStringList todo(const QString &conn)
{
    QStringList out;
    for (const char *t : {"diario", "mayor", "vencim"})
        for (const QStringList &f : EntornoPuente::filas(conn, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t))))
            out << f.join(QLatin1Char('|'));
    return out;
}

// Whichever edition builds the sample of a new installation, it holds both editions'
// years, 2020 and 2021: each year's fiscal years, activities, co-owners' shares, 202
// masks, payroll catalog and journal lines, so that Kardo21 over the database Kardo20
// built (and the other way round) finds its companies.
TEST_P(MuestraPuente, LaMuestraTieneLosDosAnyosCualquieraQueSeaLaEdicion)
{
    for (const int edicion : {2020, 2021}) {
        SCOPED_TRACE(edicion);
        EntornoPuente e(GetParam(), QStringLiteral("C"), edicion);
        Muestra::Construye(e.servidor, 4);
        const QString z = e.cat(QStringLiteral("zavoruzadi"));
        const auto cuenta = [](const QString &conn, const QString &sql) {
            return EntornoPuente::filas(conn, sql).value(0).value(0).toInt();
        };
        for (const int y : {2020, 2021}) {
            SCOPED_TRACE(y);
            const QString ano = QString::number(y);
            // Four accounting companies (1 to 4) with their fiscal year; company 3, registered in
            // the edition's year, has none before it, nor journal lines.
            const bool antesDelAlta = y < edicion;
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM ejerconta WHERE ejer = %1").arg(ano)), antesDelAlta ? 3 : 4);
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM ejerconta WHERE emp = 3 AND ejer = %1").arg(ano)),
                      antesDelAlta ? 0 : 1);
            const QString diario3 = e.cat(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), 3));
            EXPECT_EQ(cuenta(diario3, QStringLiteral("SELECT COUNT(*) FROM diario WHERE ejer = %1").arg(ano)) > 0, !antesDelAlta);
            EXPECT_EQ(cuenta(diario3, QStringLiteral("SELECT COUNT(*) FROM vencim WHERE ven_eje = %1").arg(ano)) > 0, !antesDelAlta);
            // Kex's branches: 1, 2, 3 (two) and 4.
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM ramas WHERE ejer = %1").arg(ano)), 5);
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM ejerkex WHERE ejer = %1").arg(ano)), 4);
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM empart80 WHERE ejer = %1").arg(ano)), 8);
            // The 202 masks of the accounting companies 1 to 4, all of them companies.
            EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM mascarasimpresos15 WHERE tip = 2 AND ejer = %1").arg(ano)), 4);
            EXPECT_EQ(cuenta(e.cat(EsquemaHermanos::CatalogoNomina(y)), QStringLiteral("SELECT COUNT(*) FROM empresas")), 4);
            EXPECT_GT(cuenta(e.cat(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), 1)),
                             QStringLiteral("SELECT COUNT(*) FROM diario WHERE ejer = %1").arg(ano)),
                      0);
            EXPECT_GT(cuenta(e.cat(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), 1)),
                             QStringLiteral("SELECT COUNT(*) FROM diario WHERE ejer = %1").arg(ano)),
                      0);
        }
        // The companies' own rows are the edition's: company 3 registered in its year.
        const QString alta =
            EntornoPuente::filas(z, QStringLiteral("SELECT emp_alta FROM empconta WHERE apli = 'C' AND emp_cod = 3")).value(0).value(0);
        EXPECT_TRUE(alta.contains(QString::number(edicion))) << alta.toStdString();
        EXPECT_EQ(cuenta(z, QStringLiteral("SELECT COUNT(*) FROM ejerconta WHERE emp = 3 AND ejer < %1").arg(edicion)), 0);
    }
}

TEST_P(MuestraPuente, LaMuestraDaLasRetencionesLasOperacionesIntracomunitariasYLosGastosDeUnInmueble)
{
    EntornoPuente e(GetParam());
    Muestra::Construye(e.servidor, 4);

    // Company 1 of each application: its employee, professional and rent withholdings.
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        Mmain::Valores().Apli = apli;
        ModComImpConKex::PeticionRetenciones p;
        p.modelo = QStringLiteral("110");
        p.empresa = 1;
        p.periodo = 1;
        p.desde = QDate(2021, 1, 1);
        p.hasta = QDate(2021, 3, 31);
        if (apli == QLatin1String("O")) {
            p.centroDesde = QStringLiteral("1");
            p.centroHasta = QStringLiteral("9");
            p.modelo.clear();
        }
        Recordset rs;
        ModComImpConKex::AbreRetencionesModelo(rs, p);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QvaRCom::NuloACadena(rs["ClaveR"]) + QLatin1Char(' ') + QString::number(QvaRCom::Redondea(rs["Base"].aNumero(), 2))
                     + QLatin1Char(' ') + QString::number(QvaRCom::Redondea(rs["Ret"].aNumero(), 2));
        r.sort();
        EXPECT_EQ(r, (QStringList{"A 1010 151.5", "G 501 75.15", "U 800 152"})) << apli.toStdString();
    }

    // Company 3 delivered to Ireland and sent call-off stock there; its 303 invoices of the
    // quarter add the French partner's acquisition (700 x 1.03 = 721) and delivery
    // (2000 x 1.03 = 2060).
    Mmain::Valores().Apli = QStringLiteral("C");
    ModComImpConKex::Peticion349 p;
    p.empresa = 3;
    p.desde = QDate(2021, 1, 1);
    p.hasta = QDate(2021, 3, 31);
    Recordset rs;
    ModComImpConKex::AbreComprobacion349(rs, p);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QvaRCom::NuloACadena(rs["Clave"]) + QLatin1Char(' ') + QvaRCom::NuloACadena(rs["nif"]) + QLatin1Char(' ')
                 + QString::number(rs["Base"].aNumero()) + QLatin1Char(' ') + QvaRCom::NuloACadena(rs["Nifsus"]);
    EXPECT_EQ(r, (QStringList{"A FR40303265045 721 ", "C IE6388047V 2500 CY10259033P", "E FR40303265045 2060 ",
                              "E IE6388047V 2003 "}));

    // Company 4 keeps a building: its depreciation is the principal asset's.
    e.empresa(4);
    ClsMascaraInmob m;
    m.RevisaTabla();
    m.Empresa = 4;
    m.Referencia = QStringLiteral("000004VH5797S0001WX");
    m.AnadirMascaraReferenciaEmpresa();
    m.Linea = 70;
    m.Cuentas = QStringLiteral("2110001");
    m.GrabarMascara();
    m.MascaraReferencia();
    EXPECT_EQ(m.FecAmoCtaPrin, QDate(2016, 1, 1));
    m.AbreImportes(rs);
    EXPECT_EQ(rs["C70A"].aNumero(), 1200);
    EXPECT_EQ(e.guion.errores(), 0);
}

TEST_P(MuestraPuente, LaActualizacionYLasCasillasDeIvaSobreLosDiariosDeLaMuestra)
{
    EntornoPuente e(GetParam());
    Muestra::Construye(e.servidor, 3);
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        Mmain::Valores().Apli = apli;
        const QString conn = e.empresa(2, apli.at(0));
        ModComCOFI::ActualizaBDContabilidad(QString());
        const QStringList una = todo(conn);
        ModComCOFI::ActualizaBDContabilidad(QString());
        EXPECT_EQ(todo(conn), una) << apli.toStdString();
    }
    // The sample's VAT lines of the year get their boxes: a sale at 21 % box 1, a purchase box 30.
    Mmain::Valores().Apli = QStringLiteral("C");
    const QString conn = e.empresa(1);
    ModComImpConKex::AsignaApartadoIva();
    EXPECT_EQ(e.filas(conn, "SELECT dia_cuent, dia_aptdoiva FROM diario WHERE ejer = 2021 AND dia_asien IN (1, 2) AND "
                            "SUBSTR(dia_cuent, 1, 2) = '47' ORDER BY dia_asien"),
              (QList<QStringList>{{"47700021", "1"}, {"47200021", "30"}}));
    EXPECT_EQ(e.guion.errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, MuestraPuente, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
