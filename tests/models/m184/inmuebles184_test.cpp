// A property line filled for one cadastral reference: the rents and withholdings of
// the journal's lease lines of the reference, the expenses through the property's own
// mask or the program's general one (only when the entity has at most one property),
// the notice of a property without a mask of its own, and a company without books.

#include "support/diario_prueba.h"
#include "bridge/mascara_inmob.h"
#include "models/m184/entorno184.h"
#include "models/m184/inmuebles184.h"
#include "sibling/esquema_hermanos.h"

#include <functional>

namespace {

class Inmuebles184 : public Entorno184 {
protected:
    void SetUp() override
    {
        Entorno184::SetUp();
        Mmain::Valores().EmpresaActual = 9;
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), 9);
        diario = db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), 9));
        ClsMascaraInmob m;
        m.RevisaTabla();   // the program's general masks: 622 repairs, 631 taxes, 625 insurance ...
        datosInmueble(QStringLiteral("R1"), QStringLiteral("E00000009"), {{QStringLiteral("dias5"), 365}});
        const QString ref = QStringLiteral("dia_refcat"), ctacv = QStringLiteral("dia_ctacv"), clave = QStringLiteral("dia_clregesp2");
        apunte(QStringLiteral("47700000"), 0, {{ctacv, QStringLiteral("75200000")}, {QStringLiteral("dia_basei"), 1000}, {ref, QStringLiteral("R1")},
                                              {clave, QStringLiteral("13")}});
        // Without a lease key: not a rent of the property.
        apunte(QStringLiteral("47700000"), 0, {{ctacv, QStringLiteral("75200000")}, {QStringLiteral("dia_basei"), 500}, {ref, QStringLiteral("R1")}});
        apunte(QStringLiteral("47300000"), 100, {{ctacv, QStringLiteral("75200000")}, {ref, QStringLiteral("R1")}, {clave, QStringLiteral("13")}});
        apunte(QStringLiteral("63100000"), 80);
        apunte(QStringLiteral("62500000"), 40);
        apunte(QStringLiteral("62200000"), 60);
    }
    int asiento = 0;
    void apunte(const QString &cuenta, double debe, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("ejer"), 2021);
        extra.insert(QStringLiteral("dia_asien"), ++asiento);
        extra.insert(QStringLiteral("dia_lin"), 1);
        extra.insert(QStringLiteral("dia_cuent"), cuenta);
        extra.insert(QStringLiteral("dia_debe"), debe);
        extra.insert(QStringLiteral("dia_haber"), 0);
        extra.insert(QStringLiteral("dia_cen"), 1);
        extra.insert(QStringLiteral("dia_fecha"), QDate(2021, 4, 1));
        InsertaFila(diario, QStringLiteral("diario"), extra);
    }
    QString diario;
};

const QString kFin = QStringLiteral("Puede asignar una máscara de gastos específica para esta referencia catastral y para este "
                                    "ejercicio en la opción `Datos económicos del inmueble´ ");
const QString kVarios = QStringLiteral("El inmueble con referencia catastral `R1´ no dispone de configuración de máscara "
                                       "específica. No se pueden mostrar los gastos. ") + kFin;
const QString kUno = QStringLiteral("El inmueble con referencia catastral `R1´ no dispone de configuración de máscara "
                                    "especifica. La consulta mostrada se ha efectuado usando la máscara general del programa. "
                                    "\r\nInconvenientes:\r\nNo se pueden mostrar los gastos de amortizaciones. Es posible que "
                                    "alguno de los gastos no se muestre en el apartado adecuado. ") + kFin;

TEST_P(Inmuebles184, RentasGastosYAvisoPorReferencia)
{
    struct Caso {
        const char *nombre;
        int cuenta;
        bool mascaraPropia;
        QString aviso;
        double total, gastos, tributos, rdto;
    };
    // Rent 1,000 (the line without a lease key is not one), 100 withheld. The general
    // mask takes 60 repairs, 80 taxes and 40 insurance from the whole journal; the
    // property's own mask only its taxes.
    const Caso casos[] = {
        {"una referencia sin mascara propia: la general", 1, false, kUno, 180, 180, 80, 820},
        {"varias referencias sin mascara propia: sin gastos", 2, false, kVarios, -1, 0, 0, 1000},
        {"ninguna referencia del ejercicio: la general sin aviso", 0, false, QString(), 180, 180, 80, 820},
        {"mascara propia", 2, true, QString(), 80, 80, 80, 920},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.mascaraPropia) {
            ClsMascaraInmob m;
            m.Empresa = 9;
            m.Referencia = QStringLiteral("R1");
            m.AnadirMascaraReferenciaEmpresa();
            m.Linea = 30;
            m.Cuentas = QStringLiteral("631");
            m.GrabarMascara();
        }
        Cls184 l = nueva(9, QStringLiteral("C"), QStringLiteral("01"));
        l.RefCat = QStringLiteral("R1");
        QString aviso = QStringLiteral("x");
        double total = -1;
        Gen184::RendimientoInmueble(QStringLiteral("C"), 9, l, aviso, c.cuenta, total);
        EXPECT_EQ(aviso.toStdString(), c.aviso.toStdString());
        EXPECT_DOUBLE_EQ(total, c.total);
        EXPECT_DOUBLE_EQ(l.Ingresos, 1000);
        EXPECT_DOUBLE_EQ(l.RetAlq, 100);
        EXPECT_EQ(l.DiasArrend, 365);
        EXPECT_DOUBLE_EQ(l.TributosRT, c.tributos);
        EXPECT_DOUBLE_EQ(l.Gastos, c.gastos);
        EXPECT_DOUBLE_EQ(l.RdtoNeto, c.rdto);
    }
    // A company without books: the line, the notice and the total stay as they came.
    Cls184 l = nueva(8, QStringLiteral("C"), QStringLiteral("01"));
    l.RefCat = QStringLiteral("R1");
    l.Ingresos = 5;
    QString aviso = QStringLiteral("x");
    double total = -1;
    Gen184::RendimientoInmueble(QStringLiteral("C"), 8, l, aviso, 1, total);
    EXPECT_EQ(aviso, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(total, -1);
    EXPECT_DOUBLE_EQ(l.Ingresos, 5);
    EXPECT_EQ(l.DiasArrend, 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Inmuebles184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
