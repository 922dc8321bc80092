// The perceptor's data the 180 and 193 editors take from the address book when a
// NIF is typed: the main entry's names (and, in the 193, province) into the boxes
// and its address into the certificate's; an unknown NIF empties them.

#include "common/entorno_comun.h"
#include "models/m180/win/frm180.h"
#include "models/m193/win/frm193.h"
#include "ui/controls/txtletras.h"

namespace {

// Gives one NIF two address book entries and drives both editor forms through DatosDirectorio,
// reading back their boxes and their DirEnvio. SetUp starts the application and then inserts the
// entries through the zavoruzadi connection. Each form is asked first for the stored NIF and then,
// on the same object, for one without entries, so the second call has old values to wipe out.
class DirectorioEditores : public EntornoComun {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base class's own preparation has to be run
        // from here.
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        const QString zav = db->conn(QStringLiteral("zavoruzadi"));
        const QString sql = QStringLiteral(
            "INSERT INTO dircon (dir_nif, dir_ndir, dir_prin, dir_ape1, dir_ape2, dir_nom, dir_nifrep, dir_cpro, dir_sig, "
            "dir_dom, dir_num, dir_pis, dir_pue, dir_cpo, dir_mun, dir_pro, dir_tel) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Entry 1 is the decoy: dir_prin is N and its names and address differ from entry 2. A
        // lookup that took the lowest dir_ndir would show VIEJO instead of PEREZ.
        ModSQL::EjecutaSql(sql,
                           {QStringLiteral("33333333P"), 1, QStringLiteral("N"), QStringLiteral("VIEJO"), QString(),
                            QStringLiteral("X"), QString(), QStringLiteral("08"), QStringLiteral("CL"),
                            QStringLiteral("ANTIGUA"), QStringLiteral("1"), QString(), QString(), QStringLiteral("08001"),
                            QStringLiteral("BARCELONA"), QStringLiteral("BARCELONA"), QString()},
                           zav, true);
        // The values match the column list by position; two swapped texts would still insert and
        // only surface later as a wrong box.
        ModSQL::EjecutaSql(sql,
                           {QStringLiteral("33333333P"), 2, QStringLiteral("S"), QStringLiteral("PEREZ"),
                            QStringLiteral("LOPEZ"), QStringLiteral("JUAN"), QStringLiteral("44444444A"),
                            QStringLiteral("41"), QStringLiteral("AV"), QStringLiteral("CONSTITUCION"),
                            QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("B"), QStringLiteral("41001"),
                            QStringLiteral("SEVILLA"), QStringLiteral("SEVILLA"), QStringLiteral("954000000")},
                           zav, true);
    }
};

TEST_P(DirectorioEditores, DatosDelPerceptorDesdeLaEntradaPrincipal)
{
    const DireccionEnvio principal{QStringLiteral("AV"),    QStringLiteral("CONSTITUCION"), QStringLiteral("12"),
                                   QStringLiteral("3"),     QStringLiteral("B"),            QStringLiteral("41001"),
                                   QStringLiteral("SEVILLA"), QStringLiteral("SEVILLA"),    QStringLiteral("954000000")};
    // Compares the nine fields as lists. Two default addresses are equal because Qt treats null
    // and empty strings alike.
    const auto igual = [](const DireccionEnvio &a, const DireccionEnvio &b) {
        return QStringList{a.sig, a.dom, a.num, a.pis, a.puer, a.cpos, a.mun, a.prov, a.tel}
            == QStringList{b.sig, b.dom, b.num, b.pis, b.puer, b.cpos, b.mun, b.prov, b.tel};
    };

    Frm180 f180;
    f180.DatosDirectorio(QStringLiteral("33333333P"));
    // The extra parentheses are needed: the preprocessor does not see braces as grouping, so the
    // commas of a bare list would split the macro's arguments.
    EXPECT_EQ((QStringList{f180.Txttex(0)->text(), f180.Txttex(15)->text(), f180.Txttex(16)->text(), f180.Txttex(2)->text()}),
              (QStringList{QStringLiteral("PEREZ"), QStringLiteral("LOPEZ"), QStringLiteral("JUAN"), QStringLiteral("44444444A")}));
    EXPECT_TRUE(igual(f180.DirEnvio, principal));
    f180.DatosDirectorio(QStringLiteral("55555555K"));
    EXPECT_EQ((QStringList{f180.Txttex(0)->text(), f180.Txttex(16)->text(), f180.Txttex(2)->text()}),
              (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(igual(f180.DirEnvio, DireccionEnvio()));

    Frm193 f193;
    f193.DatosDirectorio(QStringLiteral("33333333P"));
    // The box numbers do not carry over between forms: Txttex(2) holds the representative's NIF in
    // the 180 but the first surname in the 193.
    EXPECT_EQ((QStringList{f193.TnifR->text(), f193.Txttex(2)->text(), f193.Txttex(15)->text(), f193.Txttex(16)->text(),
                           f193.Tcodpro->text()}),
              (QStringList{QStringLiteral("44444444A"), QStringLiteral("PEREZ"), QStringLiteral("LOPEZ"),
                           QStringLiteral("JUAN"), QStringLiteral("41")}));
    EXPECT_TRUE(igual(f193.DirEnvio, principal));
    f193.DatosDirectorio(QStringLiteral("55555555K"));
    EXPECT_EQ((QStringList{f193.TnifR->text(), f193.Txttex(2)->text(), f193.Tcodpro->text()}),
              (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(igual(f193.DirEnvio, DireccionEnvio()));
}

INSTANTIATE_TEST_SUITE_P(Motores, DirectorioEditores, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
