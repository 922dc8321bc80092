-- Prorrata lines (tipo "A") and groups of activities with differentiated deduction regimes
-- (tipo "B", boxes 700 to 717) of a company's year for model 303. No period: every return of
-- the company's year shares them; the AEAT file of the 303 writes them in every period.
CREATE TABLE IF NOT EXISTS prorra303 (
    -- the line: year, company, application, kind and number
    ano INTEGER,
    emp INTEGER,
    apli VARCHAR(1),
    tipo VARCHAR(1),
    lin INTEGER,
    -- kind B: description of the group
    prot01 VARCHAR(40),
    -- kind A: C.N.A.E. code, amount of operations, amount with right to deduct, kind of prorrata ("G", "E" or blank), percentage
    prot02 VARCHAR(3),
    pro01 DOUBLE PRECISION,
    pro02 DOUBLE PRECISION,
    prot03 VARCHAR(1),
    pro03 DOUBLE PRECISION,
    -- kind B: bases and quotas of boxes 700 to 715, regularisation of capital goods (716), sum of deductions (717)
    c700 DOUBLE PRECISION,
    c701 DOUBLE PRECISION,
    c702 DOUBLE PRECISION,
    c703 DOUBLE PRECISION,
    c704 DOUBLE PRECISION,
    c705 DOUBLE PRECISION,
    c706 DOUBLE PRECISION,
    c707 DOUBLE PRECISION,
    c708 DOUBLE PRECISION,
    c709 DOUBLE PRECISION,
    c710 DOUBLE PRECISION,
    c711 DOUBLE PRECISION,
    c712 DOUBLE PRECISION,
    c713 DOUBLE PRECISION,
    c714 DOUBLE PRECISION,
    c715 DOUBLE PRECISION,
    c716 DOUBLE PRECISION,
    c717 DOUBLE PRECISION
);
CREATE UNIQUE INDEX IF NOT EXISTS prorra303_clave ON prorra303 (ano, emp, apli, tipo, lin);
