// Model 303: its descriptor in the registry.
#include "models/m303/ejecucion_fichero303.h"
#include "models/registro.h"

namespace {

// The revision mark of a row: "B" when the 21 % quota differs from 21 % of its
// base by more than half a euro; for the Kex program also "Y" for a first-quarter
// quarterly return with box 51 and no activity lines of its own (a line of month 1
// is not one); else the stored mark.
void columnaRevision(const ContextoGrid &c, ConsultaGrid::OpcionesPeriodica &o)
{
    const QString b = QStringLiteral(",CASE WHEN (c2221*0.21-0.5>c2321 OR c2321>c2221*0.21+0.5) THEN 'B' ");
    if (c.apli == QLatin1String("C")) {
        o.columnas = b + QStringLiteral("ELSE error END AS error");
    } else if (c.apli == QLatin1String("O")) {
        o.columnas = b + QStringLiteral("WHEN mod303.mensu='M' OR mod303.per > 1 OR COALESCE(c51,0)=0 THEN error ")
                   + QStringLiteral("WHEN (SELECT MAX(act303.emp) FROM Act303 act303 WHERE act303.apli = ? AND act303.ano = ? ")
                   + QStringLiteral("AND act303.emp = mod303.emp AND act303.per = mod303.per AND mod303.mensu = 'T' ")
                   + QStringLiteral("AND act303.mensu = mod303.mensu AND act303.per = 1) IS NULL THEN 'Y' ELSE error END AS error");
        o.parametrosColumnas = {c.apli, c.ano};
    } else {
        o.columnas = QStringLiteral(",error");
    }
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("303"),
                                        QStringLiteral("Impuesto sobre el Valor Añadido. Autoliquidación"),
                                        QStringLiteral("Iva"), 1, {QStringLiteral("C"), QStringLiteral("O")});
    m.columnas << 15;
    m.marcasRevision = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        columnaRevision(c, o);
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod303"), o, orden, ascendente);
    };
    m.avisoPresentacionWeb = true;
    m.ventanaEditor = QStringLiteral("Frm303");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu303"), QStringLiteral("mensu")}});
    // Its deletion undoes up to the end of the row's period.
    m.borradoConFechaCierre = true;
    m.generador = QStringLiteral("Gen303.GeneraModelo303");
    m.escritor = QStringLiteral("Gen303.GeneraFichero303");
    m.listaFichero = Gen303::ListaFichero;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
