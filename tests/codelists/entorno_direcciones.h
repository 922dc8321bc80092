#pragma once
// A test database with the sibling catalogs and the program-wide connection
// strings pointing at it, for the address directory and the pick lists.

#include "app/mmain.h"
#include "codelists/clsdirconkex.h"
#include "codelists/elegir.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "sibling/esquema_hermanos.h"
#include "support/basedatos_prueba.h"

#include <memory>

class EntornoDirecciones {
public:
    explicit EntornoDirecciones(Motor m) : db_(std::make_unique<BaseDatosPrueba>(m)), antes_(Mmain::Valores())
    {
        auto &v = Mmain::Valores();
        v.ConnZavoruzadi = db_->conn(QStringLiteral("zavoruzadi"));
        EsquemaHermanos::Crea(v.ConnZavoruzadi, 2021);
        v.ConnOrigen = v.ConnZavoruzadi;
        v.ConnQvinto = db_->conn(QStringLiteral("qvinto"));
        v.ConnComun = db_->conn(QStringLiteral("comun"));
        v.Apli = QStringLiteral("C");
    }
    ~EntornoDirecciones()
    {
        Elegir::Instala({});
        VentanaDirecciones::Instala({});
        Mmain::Valores() = antes_;
        Conexiones::cierraTodas();
    }
    BaseDatosPrueba &db() { return *db_; }
    static QString zav() { return Mmain::Valores().ConnZavoruzadi; }
    static void sql(const QString &s, const QString &conn = zav()) { ModSQL::EjecutaSql(s, conn); }
    static int cuenta(const QString &s, const QString &conn = zav())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s, ModSQL::adOpenForwardOnly, conn);
        const int n = rs.Eof() ? 0 : int(rs.campo(0).aNumero());
        ModSQL::CierraRs(rs);
        return n;
    }
    static QString valor(const QString &s, const QString &conn = zav())
    {
        Recordset rs;
        ModSQL::AbreRs(rs, s, ModSQL::adOpenForwardOnly, conn);
        const QString r = rs.Eof() ? QStringLiteral("<sin fila>") : rs.campo(0).aTexto();
        ModSQL::CierraRs(rs);
        return r;
    }
    // An address row with the given number, principal and hidden marks.
    static void direccion(const QString &nif, int n, const QString &calle, bool prin = false, bool baja = false,
                          const QString &num = QStringLiteral("1"))
    {
        sql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_dom, dir_num, "
                           "dir_pob, dir_pro, dir_cpo, dir_pais, dir_prin, dir_baja) VALUES (%1, %2, 'GARCIA', "
                           "'LOPEZ', 'ANA', %3, %4, 'MADRID', 'MADRID', '28001', 'ES', %5, %6)")
                .arg(ModSQL::Texto(nif))
                .arg(n)
                .arg(ModSQL::Texto(calle), ModSQL::Texto(num), prin ? QStringLiteral("'S'") : QStringLiteral("'N'"),
                     baja ? QStringLiteral("'S'") : QStringLiteral("'N'")));
    }

private:
    std::unique_ptr<BaseDatosPrueba> db_;
    ValoresPrograma antes_;
};
