-- History of the actions on the returns: one row per action (GEN, MOD, IMP, TEL, BOR),
-- and the journal rows of the sibling programs (accdia not empty).
CREATE TABLE IF NOT EXISTS histmod (
    modelo VARCHAR(10),
    ano INTEGER,
    emp INTEGER,
    apli VARCHAR(1),
    per INTEGER,
    acc VARCHAR(3),
    fecha TIMESTAMP,
    usu VARCHAR(15),
    compen VARCHAR(1),
    acum VARCHAR(1),
    comple VARCHAR(1),
    accdia VARCHAR(20),
    apte VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS histmod_modelo ON histmod (modelo, emp, ano, apli, per);
