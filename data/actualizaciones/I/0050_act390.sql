-- Simplified-regime activity lines of the 390 returns: one row per return (year, application,
-- company, declarant NIF) and line number. The columns follow the record's tables of the odd
-- and even line (src/models/m390/campos390.cpp); a test checks that they agree.
-- at01: activity heading; ac01 to ac22: units and amounts of seven modules, then the quotas
-- C, D, E, F, G, I, H and the derived quota J; lo12: Lorca reduction; codact: activity code.
CREATE TABLE IF NOT EXISTS act390 (
    ano INTEGER,
    apli VARCHAR(1),
    emp INTEGER,
    cif VARCHAR(15),
    codE INTEGER,
    Lin INTEGER,
    AT01 VARCHAR(10),
    AC01 DOUBLE PRECISION,
    AC02 DOUBLE PRECISION,
    AC03 DOUBLE PRECISION,
    AC04 DOUBLE PRECISION,
    AC05 DOUBLE PRECISION,
    AC06 DOUBLE PRECISION,
    AC07 DOUBLE PRECISION,
    AC08 DOUBLE PRECISION,
    AC09 DOUBLE PRECISION,
    AC10 DOUBLE PRECISION,
    AC11 DOUBLE PRECISION,
    AC12 DOUBLE PRECISION,
    AC13 DOUBLE PRECISION,
    AC14 DOUBLE PRECISION,
    AC15 DOUBLE PRECISION,
    AC16 DOUBLE PRECISION,
    AC17 DOUBLE PRECISION,
    AC18 DOUBLE PRECISION,
    AC19 DOUBLE PRECISION,
    AC20 DOUBLE PRECISION,
    AC21 DOUBLE PRECISION,
    AC22 DOUBLE PRECISION,
    Lo12 DOUBLE PRECISION,
    CodAct INTEGER,
    Lo11 DOUBLE PRECISION
);
CREATE UNIQUE INDEX IF NOT EXISTS act390_clave ON act390 (ano, apli, emp, cif, Lin);
