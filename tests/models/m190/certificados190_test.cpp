// The 190 generation and the certificates of its range: one notice per run, and
// each regenerated company loses its 190 certificates only.

#include "support/diario_prueba.h"
#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/m190/genera190.h"

namespace {

// Generates the 190 of company 3 twice and checks what happens to its stored certificates in
// cerret. The first run must give one notice and delete the 190 certificate while the 180 one
// stays; the second finds none to delete and must not mention them. Both runs use the same
// request, so the table's contents are what differs between them.
class Certificados190 : public EntornoComun {};

TEST_P(Certificados190, AvisoYBorradoDeLosCertificadosDeLaEmpresa)
{
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("TALLERES"),
            {{QStringLiteral("emp_m190"), QStringLiteral("S")}, {QStringLiteral("emp_niv_08"), 8}});
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 3);
    // The two certificates differ in their model alone, so the 180 row surviving shows that the
    // deletion looks at the model.
    for (const char *m : {"190", "180"})
        inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 3}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("modelo"), QLatin1String(m)},
                                           {QStringLiteral("reg"), QStringLiteral("G")}});
    PeticionGeneracion p;
    p.desdeEmpresa = 1;
    p.hastaEmpresa = 9;
    p.mensu = QStringLiteral("A");
    // Built with the same range, 1 to 9, and the same "A" as the request, so that the query and
    // the request speak of the same companies. Its SQL and bound parameters must be handed over
    // together.
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("190"), 1, 9, QDate(2021, 1, 1), 0, QDate(2021, 12, 31),
                                                    QStringLiteral("A"));
    p.consultaEmpresas = s.sql;
    p.parametrosEmpresas = s.parametros;
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(p));
    // Equality with a one-item list also fails on a repeated notice or on another message.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Se Borrarán los Certificados de IRPF del Modelo 190\n\nDeberá generarlos de nuevo")});
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT modelo FROM cerret"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("modelo")), QStringList{QStringLiteral("180")});
    // Without certificates left, a second run shows no notice.
    g.limpia();
    // Queues an answer for a box of the second run; the check below rules out the certificate
    // notice, not other messages.
    g.responde(1);
    ASSERT_TRUE(Gen190::GeneraModelo190(p));
    EXPECT_FALSE(g.contiene(QStringLiteral("Certificados")));
}

INSTANTIATE_TEST_SUITE_P(Motores, Certificados190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
