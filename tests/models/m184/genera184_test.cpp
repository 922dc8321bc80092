// The 184 generation run: the warnings report of a run (heading, a company's block
// with its lettered warnings and the note of a company without books, the notes of
// the letters raised in alphabetical order), the lines saved for a rental entity
// with three members (percentages rescaled to 100, withholdings of a member's 130
// returns, an ended legal representation), a locked company, no company, and the 86-column wrap.

#include "models/m184/entorno184.h"
#include "support/generacion_prueba.h"
#include "models/m184/genera184.h"
#include "platform/texto_ansi.h"
#include "sibling/esquema_hermanos.h"
#include "support/diario_prueba.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"
#include "support/barrido_prueba.h"
#include "data/qvarcom.h"
#include "ui/acciones_principal.h"

#include <QFile>

namespace {

class Genera184 : public Entorno184 {
protected:
    void SetUp() override
    {
        Entorno184::SetUp();
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &p) {
            mostrado = p;
            QFile f(p.value(QStringLiteral("Fic")).toString());
            if (f.open(QIODevice::ReadOnly))
                informe = f.readAll();
            return QVariant();
        });
    }
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Entorno184::TearDown();
    }
    // The entity: NIF E00000009, a main rental activity.
    void entidad(int emp)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_m184, emp_niv_08, "
                                          "emp_act1, emp_cact1, emp_iae1, ActActiv1, ActPrinc1) "
                                          "VALUES (?, 'C', 'E00000009', 1, 'S', 8, 'ALQU', '3', '8612', 'S', 'S')"),
                           {emp}, zavoruzadi());
    }
    void comunero(int emp, int cod, const QString &nif, double p184, const QString &nifRep = QString(),
                  const QDate &finRep = QDate())
    {
        InsertaFila(zavoruzadi(), QStringLiteral("comuneros"),
                    {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("com_emp"), emp}, {QStringLiteral("com_cod"), cod},
                     {QStringLiteral("com_nif"), nif}, {QStringLiteral("com_ndir"), 1}, {QStringLiteral("com_clpar"), QStringLiteral("1")}});
        InsertaFila(zavoruzadi(), QStringLiteral("partcomu"),
                    {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), emp}, {QStringLiteral("cod"), cod},
                     {QStringLiteral("ejer"), 2021}, {QStringLiteral("p184"), p184}, {QStringLiteral("activo"), QStringLiteral("S")},
                     {QStringLiteral("diasaño"), 365}});
        QVariantMap d{{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), QStringLiteral("SOL ")},
                      {QStringLiteral("dir_ape2"), QStringLiteral("")}, {QStringLiteral("dir_nom"), QStringLiteral("ANA")},
                      {QStringLiteral("dir_sig"), QStringLiteral("CL")}, {QStringLiteral("dir_dom"), QStringLiteral("MAYOR")},
                      {QStringLiteral("dir_cpo"), QStringLiteral("28001")}, {QStringLiteral("dir_pob"), QStringLiteral("MADRID")}};
        if (!nifRep.isEmpty()) {
            d.insert(QStringLiteral("dir_nifrep"), nifRep);
            d.insert(QStringLiteral("dir_finrep"), finRep);
        }
        InsertaFila(zavoruzadi(), QStringLiteral("dircon"), d);
    }
    // Entities 9, 10 and 11 with their journals, the last two with two members each.
    void tresEntidades()
    {
        for (const int emp : {9, 10, 11}) {
            entidad(emp);
            CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        }
        comunero(10, 1, QStringLiteral("11111111H"), 50);
        comunero(10, 2, QStringLiteral("22222222J"), 50);
        comunero(11, 1, QStringLiteral("33333333P"), 50);
        comunero(11, 2, QStringLiteral("55555555K"), 50);
    }
    PeticionGeneracion peticion()
    {
        PeticionGeneracion p;
        p.consultaEmpresas = QStringLiteral("SELECT * FROM empconta WHERE apli = 'C' ORDER BY emp_cod");
        return p;
    }
    // The report after its date line, each line as written (CR LF ended).
    QStringList cuerpo() const { return TextoAnsi::Decodifica(informe).split(QStringLiteral("\r\n")).mid(1); }

    QVariantMap mostrado;
    QByteArray informe;
};

TEST_P(Genera184, EntidadDeAlquileresConTresComuneros)
{
    entidad(9);
    comunero(9, 1, QStringLiteral("11111111H"), 40);
    comunero(9, 2, QStringLiteral("22222222J"), 40);
    comunero(9, 3, QStringLiteral("33333333P"), 40, QStringLiteral("44444444A"), QDate(2020, 5, 31));
    // The share is the year's: a member who had one only the year before is not a member
    // of this 184, nor does that share count in the members' total.
    comunero(9, 4, QStringLiteral("55555555K"), 0);
    InsertaFila(zavoruzadi(), QStringLiteral("partcomu"),
                {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), 9}, {QStringLiteral("cod"), 4},
                 {QStringLiteral("ejer"), 2020}, {QStringLiteral("p184"), 50}, {QStringLiteral("activo"), QStringLiteral("S")}});
    inserta(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 9}, {QStringLiteral("per"), 1}, {QStringLiteral("dni"), QStringLiteral("11111111H")},
                                       {QStringLiteral("ndni"), 1}, {QStringLiteral("c06"), 100}, {QStringLiteral("c10"), 20}});
    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    const QStringList esperado = {
        QStringLiteral("MODELOS GENERADOS desde QVCON"),
        QStringLiteral(" "),
        QStringLiteral("NOTA: Modelos 184 generados SIN TENER en cuenta el COEFICIENTE DE GASTOS."),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("Empresa :9"),
        QStringLiteral(" "),
        QStringLiteral("   No existe la base de datos de la empresa: sus importes se toman como 0."),
        QStringLiteral(" "),
        QStringLiteral("(A).-Tipo de Entidad (2.- Comunidad de Bienes - CIF Entidad: E00000009)"),
        QStringLiteral(" "),
        QStringLiteral("(B).- Tipo de actividad (3.-Tenencia y administración de bienes inmuebles)."),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("(D).- La empresa no tiene calculadas las amortizaciones"),
        QStringLiteral(" "),
        QStringLiteral("(E).- La empresa no tiene subvenciones distribuidas"),
        QStringLiteral(" "),
        QStringLiteral("(L).-La suma del % del Modelo 184 en el fichero de comuneros de la empresa 9 es 120"),
        QStringLiteral("distinto de 100%."),
        QStringLiteral(" "),
        QStringLiteral("(M).- Las Retenciones se leen de los modelos trimestrales para el nif : 11111111H"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("   .- El comunero con el NIF 33333333P tiene asignado un representante legal cuya"),
        QStringLiteral("representación "),
        QStringLiteral("        ha finalizado el 31/05/2020 por lo que no se incluirá en el modelo."),
        QStringLiteral("        Revise sus datos en el mantenimineto de comuneros o directamente en el modelo"),
        QStringLiteral("184"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QString(81, QLatin1Char('_')),
        QStringLiteral(" "),
        QStringLiteral(" ACLARACIONES PARA LOS AVISOS DE GENERACIÓN DEL MODELO 184 (TODAS LAS EMPRESAS)"),
        QString(81, QLatin1Char('_')),
        QStringLiteral(" "),
    };
    const QStringList c = cuerpo();
    ASSERT_GE(c.size(), esperado.size());
    EXPECT_EQ(c.mid(0, esperado.size()), esperado);
    EXPECT_TRUE(TextoAnsi::Decodifica(informe).startsWith(QStringLiteral("RELACIÓN DE AVISOS EN EL MODELO 184     Fecha : ")));
    // The notes of the letters raised, in alphabetical order, each once.
    QStringList notas;
    for (const QString &l : c.mid(esperado.size()))
        if (l.startsWith(QLatin1Char('(')))
            notas << l.left(5);
    EXPECT_EQ(notas, (QStringList{"(A).-", "(B).-", "(D).-", "(E).-", "(L).-", "(M).-"}));
    EXPECT_EQ(mostrado.value(QStringLiteral("IrAEAT")).toString(), QStringLiteral("184"));
    // The run's warnings stay for a later look, as shown.
    QFile guardado(Gen184::FicheroAvisos());
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), informe);

    // The lines: the entity, three members at 33.3333 %, the K 03 of the 130 withholdings.
    EXPECT_EQ(lineas(9), QStringLiteral("1:Z/Z 2:X/X 3:X/X 4:X/X 5:K/03"));
    EXPECT_EQ(columna(9, 1, QStringLiteral("Z"), QStringLiteral("Regimen")).aTexto(), QStringLiteral("2"));
    EXPECT_EQ(columna(9, 1, QStringLiteral("Z"), QStringLiteral("TipoAct")).aTexto(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("Porcentaje")).numero(), 33.3333);
    EXPECT_DOUBLE_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("R3")).numero(), 120);
    EXPECT_DOUBLE_EQ(columna(9, 3, QStringLiteral("X"), QStringLiteral("R3")).numero(), 0);
    EXPECT_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("RSocial")).aTexto(), QStringLiteral("SOL ANA"));
    EXPECT_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("CodPro")).entero(), 28);
    EXPECT_EQ(columna(9, 2, QStringLiteral("X"), QStringLiteral("Regimen")).aTexto(), QStringLiteral("S"));
    EXPECT_EQ(columna(9, 4, QStringLiteral("X"), QStringLiteral("NIFRep")).aTexto(), QString());
    EXPECT_DOUBLE_EQ(columna(9, 5, QStringLiteral("K"), QStringLiteral("Ingresos")).numero(), 120);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT cif, list, reg, ndir FROM mod184 WHERE emp = 9"), {}, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(QStringLiteral("cif")).aTexto() + rs.campo(QStringLiteral("list")).aTexto()
                  + rs.campo(QStringLiteral("reg")).aTexto(),
              QStringLiteral("E00000009GG"));

    // Generated again after "Sí": the lines are rebuilt, not added.
    g.responde(1);
    informe.clear();
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_EQ(lineas(9), QStringLiteral("1:Z/Z 2:X/X 3:X/X 4:X/X 5:K/03"));
    // "No" ends the run without showing the report.
    g.responde(2);
    informe.clear();
    mostrado.clear();
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_TRUE(mostrado.isEmpty());
}

TEST_P(Genera184, EmpresaBloqueadaYSinEmpresas)
{
    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_TRUE(g.contiene(QStringLiteral("No existen empresas que hagan el modelo 184 en el rango seleccionado")));
    EXPECT_TRUE(mostrado.isEmpty());
    entidad(12);
    inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), 12}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    const QStringList c = cuerpo();
    ASSERT_GE(c.size(), 6);
    EXPECT_EQ(c.mid(3, 3), (QStringList{QString(), QStringLiteral("   12      La empresa esta bloqueada no se ha generado el modelo"),
                                        QStringLiteral(" ")}));
    EXPECT_EQ(lineas(12), QString());
}

// Journals in the accounting program's own shape (none of the columns the journal
// upgrade adds), three entities in one run: each journal upgraded before the 184 reads
// it, every entity generated (its entity line first), no failure in the report and no
// SQL-error window.
TEST_P(Genera184, DiariosSinActualizarDeVariasEmpresas)
{
    for (const int emp : {9, 10, 11}) {
        entidad(emp);
        EsquemaHermanos::CreaDiario(modelos(), QLatin1Char('C'), emp);
        InsertaFila(db->conn(QStringLiteral("qvcon%1").arg(emp)), QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), QDate(2021, 3, 1)}, {QStringLiteral("dia_cuent"), QStringLiteral("75200000")},
                     {QStringLiteral("dia_debe"), 0.0}, {QStringLiteral("dia_haber"), 1000.0}, {QStringLiteral("dia_cen"), 1},
                     {QStringLiteral("dia_t_dia"), QStringLiteral("N")}});
    }
    Guion g;
    ASSERT_TRUE(Gen184::GeneraModelo184(peticion()));
    EXPECT_EQ(g.errores(), 0);
    const QString texto = TextoAnsi::Decodifica(informe);
    EXPECT_FALSE(texto.contains(QStringLiteral("No se ha podido generar"))) << texto.toStdString();
    for (const int emp : {9, 10, 11}) {
        SCOPED_TRACE(emp);
        EXPECT_TRUE(lineas(emp).startsWith(QStringLiteral("1:Z/Z"))) << lineas(emp).toStdString();
        EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("diario"), QStringLiteral("dia_tipofac"),
                                          db->conn(QStringLiteral("qvcon%1").arg(emp))));
    }
}

// The run on a PostgreSQL server of the test's own, stopped under it.
class Genera184ServidorPropio : public EnServidorPropio<Genera184> {};

// Three entities; the server stops at entity 10's write, so that its transaction fails
// and the next read meets the loss. The loss is said once, in the program's words; on
// Cancelar entities 10 and 11 are named in the report, which is shown; entity 9 keeps
// its 184; the engine's text goes to the error log only.
TEST_P(Genera184ServidorPropio, ElServidorPerdidoTrasEscribirUnaEmpresa)
{
    for (const int emp : {9, 10, 11}) {
        entidad(emp);
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
    }
    Guion g;
    correPerdiendo(g, QStringLiteral("INSERT INTO mod184"), QStringLiteral("Modelo 184     Generando Empresa: 10"),
                   ComunI::vbCancel, [&] { Gen184::GeneraModelo184(peticion()); });
    const QString texto = TextoAnsi::Decodifica(informe);
    EXPECT_FALSE(mostrado.isEmpty());
    EXPECT_FALSE(texto.contains(QStringLiteral("FATAL"))) << texto.toStdString();
    for (const int emp : {10, 11}) {
        SCOPED_TRACE(emp);
        EXPECT_TRUE(texto.contains(QStringLiteral("   No se ha podido generar el modelo 184 de la empresa %1: No se ha "
                                                  "generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                                  "conexión con el servidor de base de datos").arg(emp)))
            << texto.toStdString();
        EXPECT_EQ(lineas(emp), QString());
    }
    EXPECT_TRUE(lineas(9).startsWith(QStringLiteral("1:"))) << lineas(9).toStdString();
    perdidaEnElLog(g, modelos());
}

// The server stopped at a company's write (its return, or its members' shares): the
// loss is said once, at the last company as at any other. Cancelar leaves that company
// and those after it as they were, named in the report; Reintentar (the server started
// again) generates every entity once.
TEST_P(Genera184ServidorPropio, ElServidorPerdidoEnCadaEmpresaConCancelarYReintentar)
{
    tresEntidades();
    struct Caso {
        int empresa;
        const char *sentencia;
        int respuesta;
    };
    const Caso casos[] = {
        {11, "INSERT INTO mod184", ComunI::vbCancel},
        {10, "UPDATE mod1841 SET m1", ComunI::vbCancel},
        {11, "UPDATE mod1841 SET m1", ComunI::vbCancel},
        {10, "INSERT INTO mod184", ComunI::vbRetry},
        {11, "UPDATE mod1841 SET m1", ComunI::vbRetry},
    };
    for (const Caso &c : casos) {
        const bool reintenta = c.respuesta == ComunI::vbRetry;
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.empresa).arg(QLatin1String(c.sentencia), reintenta ? "reintentar" : "cancelar")
                         .toStdString());
        for (const char *t : {"mod184", "mod1841", "mod184c", "mod184s", "genmod", "histmod"})
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + QLatin1String(t), {}, modelos());
        informe.clear();
        Guion g;
        correPerdiendo(g, QLatin1String(c.sentencia), QStringLiteral("Modelo 184     Generando Empresa: %1").arg(c.empresa),
                       c.respuesta, [&] { Gen184::GeneraModelo184(peticion()); });
        const QString texto = TextoAnsi::Decodifica(informe);
        EXPECT_FALSE(mostrado.isEmpty());
        EXPECT_FALSE(texto.contains(QStringLiteral("repartir"))) << texto.toStdString();
        for (const int emp : {9, 10, 11}) {
            SCOPED_TRACE(emp);
            const bool generada = reintenta || emp < c.empresa;
            EXPECT_EQ(texto.contains(QStringLiteral("   No se ha podido generar el modelo 184 de la empresa %1: No se ha "
                                                    "generado el modelo, la empresa queda como estaba. Se ha perdido la "
                                                    "conexión con el servidor de base de datos").arg(emp)),
                      !generada)
                << texto.toStdString();
            if (!generada) {
                EXPECT_EQ(lineas(emp), QString());
                continue;
            }
            EXPECT_TRUE(lineas(emp).startsWith(QStringLiteral("1:"))) << lineas(emp).toStdString();
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT veces FROM genmod WHERE emp = ?"), ModSQL::Parametros{emp}, modelos());
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.campo(QStringLiteral("veces")).aNumero(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera184ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

// The run over three entities (two with members) with each of its statements failing in turn.
TEST_P(Genera184, BarridoDeCadaSentencia)
{
    tresEntidades();
    BarridoFallos b(modelos(), QStringLiteral("184"), {9, 10, 11}, {QStringLiteral("mod184"), QStringLiteral("mod1841"), QStringLiteral("mod184c"), QStringLiteral("mod184s")});
    b.prepara = [&] {
        informe.clear();
        mostrado.clear();
    };
    b.ejecuta = [&] { Gen184::GeneraModelo184(peticion()); };
    b.filas = [&](long emp) {
        const QString e = QStringLiteral("emp = ?");
        const ModSQL::Parametros p{qint64(emp)};
        return (PruebaGeneracion::Filas(modelos(), QStringLiteral("mod184"), QStringLiteral("list, bloqueo"), e, QStringLiteral("1"), p)
                + PruebaGeneracion::Filas(modelos(), QStringLiteral("mod1841"), QStringLiteral("apunte, clave, subclave, m1, m10, t1"), e,
                                          QStringLiteral("apunte, clave, subclave"), p)
                + PruebaGeneracion::Filas(modelos(), QStringLiteral("mod184c"), QStringLiteral("COUNT(*)"), e, QStringLiteral("1"), p))
            .join(QLatin1Char('\n'));
    };
    b.fichero = [&] { return TextoAnsi::Decodifica(informe); };
    b.mostrado = [&] { return !mostrado.isEmpty(); };
    b.ficheroComoIntacta = true;
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

TEST(Ajuste184, LineasDe86)
{
    const QString x86 = QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(45, QLatin1Char('b'));
    EXPECT_EQ(Gen184::AjustaTexto(x86), x86);
    // 87 characters without a blank at 86 or 87: cut at the last blank.
    const QString x87 = x86 + QLatin1Char('c');
    EXPECT_EQ(Gen184::AjustaTexto(x87), QString(40, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(45, QLatin1Char('b')) + QLatin1Char('c'));
    // A blank as the 87th character: the first 86 on their own.
    const QString b87 = QString(86, QLatin1Char('a')).replace(10, 1, QLatin1Char(' ')) + QStringLiteral(" fin");
    EXPECT_EQ(Gen184::AjustaTexto(b87), b87.left(86) + QStringLiteral("\r\nfin"));
    // A line break within the first 86 is kept.
    const QString salto = QStringLiteral("uno\r\n") + QString(90, QLatin1Char('d')).replace(50, 1, QLatin1Char(' '));
    EXPECT_TRUE(Gen184::AjustaTexto(salto).startsWith(QStringLiteral("uno\r\n") + QString(50, QLatin1Char('d')) + QStringLiteral("\r\n")));
    QString lista;
    for (const char *l : {"M", "A", "M", "L"})
        Gen184::AnadeAviso(lista, QString::fromLatin1(l));
    EXPECT_EQ(lista, QStringLiteral("M,A,L,"));
    EXPECT_TRUE(Gen184::NotaAviso(QStringLiteral("C"), QStringLiteral("O")).isEmpty());
    EXPECT_FALSE(Gen184::NotaAviso(QStringLiteral("C"), QStringLiteral("C")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
