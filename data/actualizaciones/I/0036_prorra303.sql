-- Prorrata lines of the 303 returns: one row per fiscal year, company, application, kind and line.
-- Kind "A": a prorrata line (CNAE, total operations, operations with right to deduction, type, percentage);
-- kind "B": a group of activities with differentiated deduction regimes (description, boxes 700 to 717).
-- A line of one kind leaves the other kind's columns empty.
CREATE TABLE IF NOT EXISTS prorra303 (
    ano INTEGER,
    emp INTEGER,
    apli VARCHAR(1),
    lin INTEGER,
    tipo VARCHAR(1),
    ProT01 VARCHAR(40),
    ProT02 VARCHAR(3),
    Pro01 DOUBLE PRECISION,
    Pro02 DOUBLE PRECISION,
    ProT03 VARCHAR(1),
    Pro03 INTEGER,
    C700 DOUBLE PRECISION,
    C701 DOUBLE PRECISION,
    C702 DOUBLE PRECISION,
    C703 DOUBLE PRECISION,
    C704 DOUBLE PRECISION,
    C705 DOUBLE PRECISION,
    C706 DOUBLE PRECISION,
    C707 DOUBLE PRECISION,
    C708 DOUBLE PRECISION,
    C709 DOUBLE PRECISION,
    C710 DOUBLE PRECISION,
    C711 DOUBLE PRECISION,
    C712 DOUBLE PRECISION,
    C713 DOUBLE PRECISION,
    C714 DOUBLE PRECISION,
    C715 DOUBLE PRECISION,
    C716 DOUBLE PRECISION,
    C717 DOUBLE PRECISION
);
CREATE UNIQUE INDEX IF NOT EXISTS prorra303_clave ON prorra303 (ano, emp, apli, tipo, lin);
