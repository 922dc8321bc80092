-- Repair of the modelos catalog: the base tables, when missing.
CREATE TABLE IF NOT EXISTS histmod (
    modelo VARCHAR(10), ano INTEGER, emp INTEGER, apli VARCHAR(1), per INTEGER, acc VARCHAR(3),
    fecha TIMESTAMP, usu VARCHAR(15), compen VARCHAR(1), acum VARCHAR(1), comple VARCHAR(1),
    accdia VARCHAR(20), apte VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS linsop (
    emp INTEGER, nom VARCHAR(150), cif VARCHAR(15), chc VARCHAR(10), cc VARCHAR(40),
    usu VARCHAR(50), list VARCHAR(1), mar SMALLINT
);
