// The windows of model 111, registered by name: the editor Frm110 and the
// cross-check with the books frmCompRet.
#include "models/comun/win/frmcompretmod.h"
#include "models/comun/win/frmretencion.h"
#include "models/m111/cls110.h"
#include "models/m111/comprobacion111.h"
#include "registry/registro.h"
#include "ui/controls/txtletras.h"

#include <QLabel>
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

namespace {

// Passed uncalled to RegistraEditor at the end of the file. The box numbers here are those of
// Cls110, the record that the editor loads and saves, so both must change together.
DisenoEditor diseno110()
{
    DisenoEditor d;
    d.modelo = QStringLiteral("111");
    d.caption = QStringLiteral("Modelo 111");
    d.titulos = {QStringLiteral("Retenciones e ingresos a cuenta. Rendimientos del trabajo y de actividades económicas, "
                                "premios y determinadas ganancias patrimoniales e imputaciones de renta")};
    d.cajas = 30;
    d.resultados = {28, 30};
    // The recipient boxes 1, 4, 7 up to 25 hold whole numbers. The two boxes after each one, such
    // as 2 and 3 after 1, are its amount and withholding and keep their decimals.
    for (int c = 1; c <= 25; c += 3)
        d.enteros << c;
    d.cajaGraba = 30;
    d.rejilla = true;
    // Each call makes a fresh record and hands its ownership to the caller.
    d.registro = [] { return std::unique_ptr<RegistroEditor>(std::make_unique<RegistroDe<Cls110>>()); };
    return d;
}

// Builds the design of the cross-check, opens its window and returns that window as a QObject
// pointer. Parameters are read by name; an absent one becomes an empty text, or 0 for Tri.
QVariant abreComprobacion(const QVariantMap &p)
{
    const QString emp = p.value(QStringLiteral("Emp")).toString();
    const int tri = p.value(QStringLiteral("Tri")).toInt();
    const QString mensu = p.value(QStringLiteral("Mensu111")).toString();
    DisenoComprobacion d;
    d.nombre = QStringLiteral("frmCompRet");
    d.modelo = QStringLiteral("111");
    d.totales = true;
    const QString s[5] = {
        QStringLiteral("I. Rendimientos del trabajo"), QStringLiteral("II. Rendimientos de actividades económias"),
        QStringLiteral("III. Premios de participación en juegos, concursos, rifas o combinaciones aleatorias"),
        QStringLiteral("IV. Ganancias patrimoniales derivadas de los aprovechamientos forestales de los vecinos en montes "
                       "públicos"),
        QStringLiteral("V. Contraprestaciones por la cesión de derechos de imagen: ingresos a cuenta previstos en el "
                       "artículo 92.8 de la Ley del Impueso")};
    // Rows go in pairs under one section title: row 2 takes s[1] and row 3 gets an empty title.
    // Row 8 stands alone under s[4], and its caption is tested first because 8 is even and would
    // otherwise be labelled as cash income.
    for (int i = 0; i < 9; ++i) {
        d.secciones << (i % 2 == 0 ? s[i / 2] : QString());
        d.filas << (i == 8 ? QStringLiteral("Contraprestaciones dinerarias o especie")
                           : i % 2 == 0 ? QStringLiteral("Rendimientos Dinerarios") : QStringLiteral("Rendimientos en Especie"));
    }
    d.plantilla = QStringLiteral("LCompRet111.rpt");
    d.libro = QStringLiteral("Comprobacion_Modelo_111");
    d.fin = Comprobacion111::FechaFin(tri, mensu);
    // Captured by value, since the design keeps this function after abreComprobacion has returned
    // and its locals are gone. The first array receives the listing's figures and the second the
    // sums of the returns, two columns per row.
    d.calcula = [emp, tri, mensu](double (*l)[2], double (*m)[2]) {
        Comprobacion111::CalculaListado(emp, tri, mensu, l);
        Comprobacion111::SumaModelos(emp, tri, mensu, m);
    };
    // The sheet is made from the texts on display, so it repeats the figures as the window formats
    // them and recalculates nothing.
    d.hoja = [](const FrmCompRetMod &w) {
        Comprobacion111::Textos t;
        t.empresa = w.Txtemp->text();
        t.nombre = w.Lblnemp->text();
        t.periodo = w.LblPeriodo->text();
        for (int i = 0; i < 9; ++i)
            for (int c = 0; c < 2; ++c) {
                t.lista[i][c] = w.lista(i, c)->text();
                t.modelos[i][c] = w.modelos(i, c)->text();
                t.diferencias[i][c] = w.diferencia(i, c)->text();
            }
        for (int c = 0; c < 2; ++c) {
            t.totLista[c] = w.totLista(c)->text();
            t.totModelos[c] = w.totModelos(c)->text();
            t.totDif[c] = w.totDif(c)->text();
        }
        return Comprobacion111::Hoja(t);
    };
    // The company, period, name and kind are set before Ventanas::Abre, so that the window already
    // has them when it opens.
    auto *w = new FrmCompRetMod(d);
    w->Emp = emp;
    w->Tri = tri;
    w->NomEmp = p.value(QStringLiteral("NomEmp")).toString();
    w->Mensu = mensu;
    Ventanas::Abre(w, false);
    return QVariant::fromValue(static_cast<QObject *>(w));
}

}

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's 111 of a period and kind: Emp, Tri, Mensu111.
    RetencionesVentanas::RegistraEditor(QStringLiteral("Frm110"), QStringLiteral("Mensu111"), diseno110);
    // The cross-check: Emp (three digits for payroll), Tri, NomEmp, Mensu111.
    AccionesPrincipal::Registra(QStringLiteral("frmCompRet"), abreComprobacion);
}
