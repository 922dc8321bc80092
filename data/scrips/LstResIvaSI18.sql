-- VAT summary of one company for the model 303, over the VAT lines of its journal.
-- Accounting companies (application C): procedure SpLstResIvaSI18.
-- Named parameters (the five arguments of the call, in order):
--   desde, hasta   first and last day of the data range
--   ejercicio      the fiscal year, four digits (text or number)
--   empresa        the company number
--   cierre         the VAT-closing date of the return (companies that keep the VAT register
--                  books), or NULL (the call's blank). The caller passes a date or NULL.
-- One row: every column of the summary, 0 where nothing applies.
--
-- Selection of the lines. A VAT line is a line of `diario` whose account begins with 477
-- (accrued) or 472 (deductible), whose invoice number is not blank, whose dia_lg is not 'S'
-- and whose box code (dia_aptdoiva) is in the table below; lines with any other code
-- (0, unclassified; 25 and 29, out of the return; 1000 and above, IPSI/IGIC; the codes of
-- lines without a VAT amount) reach no column.
--   * With cierre: the lines the VAT closing of the return marked with it (cierrei = cierre):
--     the period's lines and the late ones since 1 January that no earlier return declared.
--   * Without it: the lines dated from desde to hasta.
-- Cash criterion (codes 22 and 26): the line itself counts in the information boxes 62/63
-- (22) and 74/75 (26) when it is selected; its accrued (or deductible) part counts in the
-- cash-criterion columns when its instalments accrue: the maturities (vencim, portfolio 'C'
-- for 477 and 'P' for 472, ven_cricp 'Z') of the line's invoice (ven_num = dia_ven,
-- ven_eje = ejer), each weighted by the quota of its VAT detail (vencimdes). An instalment
-- accrues with cierre when the closing stamped it (ven_feccontrol = cierre); without it
-- when its settlement date (or its latest date when it has none) lies from desde to hasta.
-- The line's part is its base, quota and surcharge times the accrued share, to the cent.
--
-- Amounts of a line: base dia_basei; quota dia_haber - dia_debe - dia_imprec on 477 and
-- dia_debe - dia_haber on 472; surcharge dia_imprec (477). Rate dia_iva, exactly 4, 10,
-- 21 (and 7, 8, 16, 18 where the columns have them): a line at a rate without a column
-- reaches none, except in the totals of boxes 62/63 and 74/75, where any rate but 4 and
-- 10 counts as 21. A line with a surcharge (dia_imprec <> 0) also gives its base and
-- surcharge to the surcharge columns of its section.
--
-- Box code -> section -> columns (the table `apartados` below is this table):
--
--  477  1, 5  DEV       accrued, general regime          biva/Cuo 4,10,21; surcharge brec/cuor
--  477  3, 6  MOD       modification of bases, quotas    mbiva/mcuo 4,7,8,10,16,18,21;
--                       (rectifying invoices, old rates,   surcharge mrbrec/mrcuor
--                        negative; intra-EU and reverse
--                        charge included)
--  477  11, 7 MODCON    modification on insolvency and    mdbiva/mdcuo 4..21; surcharge
--                       uncollectable credits (R2, R3)     mrcabrec/mrcacuor
--  477  8     AIB       intra-EU acquisitions of goods    bintra/cintra 4,10,21
--  477  9     AIS       intra-EU acquisitions of services bsujpas/csujpas 4,10,21
--                       (reverse charge, key 09)
--  477  10    ISP       other reverse-charge operations   BsujpasOT/CsujpasOT 4,10,21
--  477  22    CC        cash criterion (key 07)           accrued part: bcp/ccp, surcharge
--                                                          bcprec/recp; rectifying (invoice
--                                                          type R..., or base or quota < 0):
--                                                          mbcp/mccp, mbcprec/mrecp; R2/R3:
--                                                          mcabcp/mcaccp, mcabcprec/mcarecp;
--                                                          selected lines: tbicp/tcicp
--  477  16    ENTINT    intra-EU deliveries of goods      entint (base)
--  477  19    ENTINTS   intra-EU services rendered        entints
--  477  17    ENTINTM   deliveries after exempt import    entintM
--  477  18    ENTINTH   the same, tax warehouse           entintH
--  477  20    EXPX      exports                           exporta
--  477  201   EXPO      operations like exports           exportaO (Kex: exporta)
--  477  202   EXPR      the same, kind R                  Exportar (Kex: exporta)
--  477  203   EXPF      the same, kind F                  exportaF (Kex: exporta)
--  477  21    NOSUJ     not subject                       bcssujpas
--  477  211   ISPEMI    deliveries under reverse charge   bcssujpasI (Kex: bcssujpas)
--  472  30    OI        domestic current                  BCsOI/CsOI 4,10,21
--  472  34    OIINV     domestic investment goods         BCsOIInv/CsOIInv 4,10,21
--  472  32    IMP       imports, current                  BCsImp/CsImp 4,10,21
--  472  36    IMPINV    imports, investment goods         BCsImpInv/CsImpInv 4,10,21
--  472  31    AIBD      intra-EU goods, current           BCsIntra/CsIntra 4,10,21
--  472  35    AIBDINV   intra-EU goods, investment        BCsIntraInv/CsIntraInv 4,10,21
--  472  39    AISD      intra-EU services (key 09)        BCsSPi/CsSPi 4,10,21
--  472  38    ISPD      other reverse charge              BCsSPot/CsSPot 4,10,21
--  472  40    AGR       agricultural flat-rate            bcsag/csag 9, bcsag7/csag7 7.5,
--                       compensation                      Bcsag8/Csag8 8.5, Bcsag10/Csag10,
--                                                          Bcsag105/Csag105 10.5, Bcsag12/Csag12
--  472  41    ROI       rectification, domestic current   Rboi/Rcoi 4,7,8,10,16,18,21
--  472  45    ROIINV    rectification, domestic invest.   Rdbcsoiinv/Rdcsoiinv (16: no digits)
--  472  42    RAIB      rectification, intra-EU current   Rdbcsintra/Rdcsintra (16: no digits)
--  472  46    RAIBINV   rectification, intra-EU invest.   Rdbcsintrainv/Rdcsintrainv
--  472  43    RIMP      rectification, imports current    rdbcsimp/rdcsimp (16: no digits)
--  472  47    RIMPINV   rectification, imports invest.    rdbcsimpinv/rdcsimpinv
--  472  26    CCD       cash criterion (key 07)           paid part: Bcpd/Ccpd; investment
--                                                          goods (dia_binver 'S'): Bcpdbi/
--                                                          Ccpdbi (10 %: Ccpd1bi0); rectifying
--                                                          (R..., base or quota < 0): rdbcpd/
--                                                          rdccpd, rdbcpdbi/rdccpdbi;
--                                                          selected lines: TBGCP/TCGCP
--  RegProAnt, RegProAno (prorrata regularisations): no code carries them; always 0.
-- >>> application
WITH
opciones (kex, marca) AS (SELECT 0, CASE WHEN CAST(:cierre AS DATE) IS NULL THEN 0 ELSE 1 END),
-- The accounting program keeps no activities of the simplified regime.
simplificadas (cod) AS (SELECT 0 WHERE 1 = 0),
-- <<< application
apartados (cuenta, codigo, seccion) AS (VALUES
    ('477', 1, 'DEV'), ('477', 5, 'DEV'),
    ('477', 3, 'MOD'), ('477', 6, 'MOD'),
    ('477', 11, 'MODCON'), ('477', 7, 'MODCON'),
    ('477', 8, 'AIB'),
    ('477', 9, 'AIS'),
    ('477', 10, 'ISP'),
    ('477', 22, 'CC'),
    ('477', 16, 'ENTINT'), ('477', 19, 'ENTINTS'), ('477', 17, 'ENTINTM'), ('477', 18, 'ENTINTH'),
    ('477', 20, 'EXPX'), ('477', 201, 'EXPO'), ('477', 202, 'EXPR'), ('477', 203, 'EXPF'),
    ('477', 21, 'NOSUJ'), ('477', 211, 'ISPEMI'),
    ('472', 30, 'OI'), ('472', 34, 'OIINV'),
    ('472', 32, 'IMP'), ('472', 36, 'IMPINV'),
    ('472', 31, 'AIBD'), ('472', 35, 'AIBDINV'),
    ('472', 39, 'AISD'), ('472', 38, 'ISPD'),
    ('472', 40, 'AGR'),
    ('472', 41, 'ROI'), ('472', 45, 'ROIINV'),
    ('472', 42, 'RAIB'), ('472', 46, 'RAIBINV'),
    ('472', 43, 'RIMP'), ('472', 47, 'RIMPINV'),
    ('472', 26, 'CCD')
),
-- Cash-criterion invoices: the share of their VAT that accrues in the selection.
cobros (num, eje, carte, devengado, total) AS (
    SELECT v.ven_num, v.ven_eje, v.ven_carte,
           SUM(CASE WHEN (o.marca = 1 AND v.ven_feccontrol = :cierre)
                      OR (o.marca = 0 AND CASE WHEN v.ven_fecliq IS NULL OR v.ven_fecliq <= '1900-12-31'
                                               THEN v.ven_fecmax ELSE v.ven_fecliq END BETWEEN :desde AND :hasta)
                    THEN COALESCE(x.des_cuotai, 0) ELSE 0 END),
           SUM(COALESCE(x.des_cuotai, 0))
    FROM vencim v
    INNER JOIN vencimdes x ON x.des_num = v.ven_num AND x.des_plazo = v.ven_plazo AND x.des_carte = v.ven_carte
    CROSS JOIN opciones o
    WHERE v.ven_cricp = 'Z'
    GROUP BY v.ven_num, v.ven_eje, v.ven_carte
),
-- Every classified VAT line with its section, rate, amounts, whether the selection takes
-- it (p) and the accrued share of a cash-criterion line (f).
movimientos AS (
    SELECT
        CASE
            WHEN a.seccion = 'CC' AND SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 2) IN ('R2', 'R3') THEN 'CCMODCON'
            WHEN a.seccion = 'CC' AND (SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 1) = 'R' OR COALESCE(d.dia_basei, 0) < 0
                                       OR COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) - COALESCE(d.dia_imprec, 0) < 0)
                THEN 'CCMOD'
            WHEN a.seccion = 'CCD' AND (SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 1) = 'R' OR COALESCE(d.dia_basei, 0) < 0
                                        OR COALESCE(d.dia_debe, 0) - COALESCE(d.dia_haber, 0) < 0)
                THEN CASE WHEN d.dia_binver = 'S' THEN 'RCCDBI' ELSE 'RCCD' END
            WHEN a.seccion = 'CCD' AND d.dia_binver = 'S' THEN 'CCDBI'
            ELSE a.seccion
        END AS s,
        o.kex AS k,
        COALESCE(d.dia_iva, 0) AS t,
        COALESCE(d.dia_basei, 0) AS base,
        CASE WHEN a.cuenta = '477'
             THEN COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) - COALESCE(d.dia_imprec, 0)
             ELSE COALESCE(d.dia_debe, 0) - COALESCE(d.dia_haber, 0) END AS cuota,
        CASE WHEN a.cuenta = '477' THEN COALESCE(d.dia_imprec, 0) ELSE 0 END AS recargo,
        CASE WHEN (o.marca = 1 AND d.cierrei = :cierre) OR (o.marca = 0 AND d.dia_fecha BETWEEN :desde AND :hasta)
             THEN 1 ELSE 0 END AS p,
        CASE WHEN a.seccion IN ('CC', 'CCD') AND cb.total <> 0 THEN cb.devengado / cb.total ELSE 0 END AS f
    -- The journal drives the join (one pass over its lines), the sections are looked up.
    FROM diario d
    CROSS JOIN apartados a
    CROSS JOIN opciones o
    LEFT JOIN cobros cb ON cb.num = d.dia_ven AND cb.eje = d.ejer
                       AND cb.carte = CASE WHEN a.cuenta = '477' THEN 'C' ELSE 'P' END
    WHERE a.cuenta = SUBSTR(d.dia_cuent, 1, 3) AND a.codigo = d.dia_aptdoiva
      AND COALESCE(d.dia_lg, '') <> 'S' AND TRIM(COALESCE(d.dia_fact, '')) <> ''
      AND (d.dia_cen IS NULL OR d.dia_cen NOT IN (SELECT cod FROM simplificadas))
),
-- b, c, r: the amounts of the selected lines; bd, cd, rd: the accrued parts; cr: the
-- line has a surcharge.
lineas AS (
    SELECT s, k, t, base * p AS b, cuota * p AS c, recargo * p AS r,
           CASE WHEN recargo <> 0 THEN 1 ELSE 0 END AS cr,
           CAST(ROUND(CAST(base * f AS NUMERIC), 2) AS DOUBLE PRECISION) AS bd,
           CAST(ROUND(CAST(cuota * f AS NUMERIC), 2) AS DOUBLE PRECISION) AS cd,
           CAST(ROUND(CAST(recargo * f AS NUMERIC), 2) AS DOUBLE PRECISION) AS rd
    FROM movimientos
    WHERE p = 1 OR f <> 0
),
-- The lines summed by section, rate and surcharge mark: the columns below read these
-- few rows, not every line.
grupos AS (
    SELECT s, k, t, cr, SUM(b) AS b, SUM(c) AS c, SUM(r) AS r, SUM(bd) AS bd, SUM(cd) AS cd, SUM(rd) AS rd
    FROM lineas
    GROUP BY s, k, t, cr
)
SELECT
    -- Accrued VAT, general regime (1, 5)
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 4 THEN b END), 0) AS biva4,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 4 THEN c END), 0) AS Cuo4,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 10 THEN b END), 0) AS biva10,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 10 THEN c END), 0) AS cuo10,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 21 THEN b END), 0) AS biva21,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 21 THEN c END), 0) AS cuo21,
    -- Equivalence surcharge of the general regime (1, 5 with a surcharge)
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 4 AND cr = 1 THEN b END), 0) AS brec4,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 4 THEN r END), 0) AS cuor4,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 10 AND cr = 1 THEN b END), 0) AS brec10,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 10 THEN r END), 0) AS cuor10,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 21 AND cr = 1 THEN b END), 0) AS brec21,
    COALESCE(SUM(CASE WHEN s = 'DEV' AND t = 21 THEN r END), 0) AS cuor21,
    -- Cash criterion, the part accrued in the selection (22)
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 4 THEN bd END), 0) AS bcp4,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 4 THEN cd END), 0) AS ccp4,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 10 THEN bd END), 0) AS bcp10,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 10 THEN cd END), 0) AS ccp10,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 21 THEN bd END), 0) AS bcp21,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 21 THEN cd END), 0) AS ccp21,
    -- Cash criterion, surcharge accrued (22 with a surcharge)
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 4 AND cr = 1 THEN bd END), 0) AS bcprec4,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 4 THEN rd END), 0) AS recp4,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 10 AND cr = 1 THEN bd END), 0) AS bcprec10,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 10 THEN rd END), 0) AS recp10,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 21 AND cr = 1 THEN bd END), 0) AS bcprec21,
    COALESCE(SUM(CASE WHEN s = 'CC' AND t = 21 THEN rd END), 0) AS recp21,
    -- Intra-community acquisitions of goods (8)
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 4 THEN b END), 0) AS bintra4,
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 4 THEN c END), 0) AS cintra4,
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 10 THEN b END), 0) AS bintra10,
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 10 THEN c END), 0) AS cintra10,
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 21 THEN b END), 0) AS bintra21,
    COALESCE(SUM(CASE WHEN s = 'AIB' AND t = 21 THEN c END), 0) AS cintra21,
    -- Intra-community acquisitions of services (9)
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 4 THEN b END), 0) AS bsujpas4,
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 4 THEN c END), 0) AS csujpas4,
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 10 THEN b END), 0) AS bsujpas10,
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 10 THEN c END), 0) AS csujpas10,
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 21 THEN b END), 0) AS bsujpas21,
    COALESCE(SUM(CASE WHEN s = 'AIS' AND t = 21 THEN c END), 0) AS csujpas21,
    -- Other reverse-charge operations (10)
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 4 THEN b END), 0) AS BsujpasOT4,
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 4 THEN c END), 0) AS CsujpasOT4,
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 10 THEN b END), 0) AS BsujpasOT10,
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 10 THEN c END), 0) AS CsujpasOT10,
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 21 THEN b END), 0) AS BsujpasOT21,
    COALESCE(SUM(CASE WHEN s = 'ISP' AND t = 21 THEN c END), 0) AS CsujpasOT21,
    -- Modification of bases and quotas (3, 6)
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 4 THEN b END), 0) AS mbiva4,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 4 THEN c END), 0) AS mcuo4,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 7 THEN b END), 0) AS mbiva7,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 7 THEN c END), 0) AS mcuo7,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 8 THEN b END), 0) AS mbiva8,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 8 THEN c END), 0) AS mcuo8,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 10 THEN b END), 0) AS mbiva10,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 10 THEN c END), 0) AS mcuo10,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 16 THEN b END), 0) AS mbiva16,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 16 THEN c END), 0) AS mcuo16,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 18 THEN b END), 0) AS mbiva18,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 18 THEN c END), 0) AS mcuo18,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 21 THEN b END), 0) AS mbiva21,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 21 THEN c END), 0) AS mcuo21,
    -- Modification, cash criterion (22 rectifying)
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 4 THEN bd END), 0) AS mbcp4,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 4 THEN cd END), 0) AS mccp4,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 10 THEN bd END), 0) AS mbcp10,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 10 THEN cd END), 0) AS mccp10,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 21 THEN bd END), 0) AS mbcp21,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 21 THEN cd END), 0) AS mccp21,
    -- Modification on insolvency (11, 7)
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 4 THEN b END), 0) AS mdbiva4,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 4 THEN c END), 0) AS mdcuo4,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 7 THEN b END), 0) AS mdbiva7,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 7 THEN c END), 0) AS mdcuo7,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 8 THEN b END), 0) AS mdbiva8,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 8 THEN c END), 0) AS mdcuo8,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 10 THEN b END), 0) AS mdbiva10,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 10 THEN c END), 0) AS mdcuo10,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 16 THEN b END), 0) AS mdbiva16,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 16 THEN c END), 0) AS mdcuo16,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 18 THEN b END), 0) AS mdbiva18,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 18 THEN c END), 0) AS mdcuo18,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 21 THEN b END), 0) AS mdbiva21,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 21 THEN c END), 0) AS mdcuo21,
    -- Modification on insolvency, cash criterion (22 with invoice type R2 or R3)
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 4 THEN bd END), 0) AS mcabcp4,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 4 THEN cd END), 0) AS mcaccp4,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 10 THEN bd END), 0) AS mcabcp10,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 10 THEN cd END), 0) AS mcaccp10,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 21 THEN bd END), 0) AS mcabcp21,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 21 THEN cd END), 0) AS mcaccp21,
    -- Modification of the surcharge (3, 6 with a surcharge)
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 4 AND cr = 1 THEN b END), 0) AS mrbrec4,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 4 THEN r END), 0) AS mrcuor4,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 7 AND cr = 1 THEN b END), 0) AS mrbrec7,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 7 THEN r END), 0) AS mrcuor7,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 8 AND cr = 1 THEN b END), 0) AS mrbrec8,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 8 THEN r END), 0) AS mrcuor8,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 10 AND cr = 1 THEN b END), 0) AS mrbrec10,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 10 THEN r END), 0) AS mrcuor10,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 16 AND cr = 1 THEN b END), 0) AS mrbrec16,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 16 THEN r END), 0) AS mrcuor16,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 18 AND cr = 1 THEN b END), 0) AS mrbrec18,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 18 THEN r END), 0) AS mrcuor18,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 21 AND cr = 1 THEN b END), 0) AS mrbrec21,
    COALESCE(SUM(CASE WHEN s = 'MOD' AND t = 21 THEN r END), 0) AS mrcuor21,
    -- Modification of the surcharge, cash criterion
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 4 AND cr = 1 THEN bd END), 0) AS mbcprec4,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 4 THEN rd END), 0) AS mrecp4,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 10 AND cr = 1 THEN bd END), 0) AS mbcprec10,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 10 THEN rd END), 0) AS mrecp10,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 21 AND cr = 1 THEN bd END), 0) AS mbcprec21,
    COALESCE(SUM(CASE WHEN s = 'CCMOD' AND t = 21 THEN rd END), 0) AS mrecp21,
    -- Modification of the surcharge on insolvency (11, 7 with a surcharge)
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 4 AND cr = 1 THEN b END), 0) AS mrcabrec4,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 4 THEN r END), 0) AS mrcacuor4,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 7 AND cr = 1 THEN b END), 0) AS mrcabrec7,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 7 THEN r END), 0) AS mrcacuor7,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 8 AND cr = 1 THEN b END), 0) AS mrcabrec8,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 8 THEN r END), 0) AS mrcacuor8,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 10 AND cr = 1 THEN b END), 0) AS mrcabrec10,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 10 THEN r END), 0) AS mrcacuor10,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 16 AND cr = 1 THEN b END), 0) AS mrcabrec16,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 16 THEN r END), 0) AS mrcacuor16,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 18 AND cr = 1 THEN b END), 0) AS mrcabrec18,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 18 THEN r END), 0) AS mrcacuor18,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 21 AND cr = 1 THEN b END), 0) AS mrcabrec21,
    COALESCE(SUM(CASE WHEN s = 'MODCON' AND t = 21 THEN r END), 0) AS mrcacuor21,
    -- Modification of the surcharge on insolvency, cash criterion
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 4 AND cr = 1 THEN bd END), 0) AS mcabcprec4,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 4 THEN rd END), 0) AS mcarecp4,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 10 AND cr = 1 THEN bd END), 0) AS mcabcprec10,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 10 THEN rd END), 0) AS mcarecp10,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 21 AND cr = 1 THEN bd END), 0) AS mcabcprec21,
    COALESCE(SUM(CASE WHEN s = 'CCMODCON' AND t = 21 THEN rd END), 0) AS mcarecp21,
    -- Deductible, domestic current goods and services (30)
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 4 THEN b END), 0) AS BCsOI4,
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 4 THEN c END), 0) AS CsOI4,
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 10 THEN b END), 0) AS bcsoi10,
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 10 THEN c END), 0) AS csoi10,
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 21 THEN b END), 0) AS bcsoi21,
    COALESCE(SUM(CASE WHEN s = 'OI' AND t = 21 THEN c END), 0) AS csoi21,
    -- Deductible, intra-community acquisitions of services (39)
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 4 THEN b END), 0) AS BCsSPi4,
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 4 THEN c END), 0) AS CsSPi4,
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 10 THEN b END), 0) AS BCsSPi10,
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 10 THEN c END), 0) AS CsSPi10,
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 21 THEN b END), 0) AS BCsSPi21,
    COALESCE(SUM(CASE WHEN s = 'AISD' AND t = 21 THEN c END), 0) AS CsSPi21,
    -- Deductible, other reverse-charge operations (38)
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 4 THEN b END), 0) AS BCsSPot4,
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 4 THEN c END), 0) AS CsSPot4,
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 10 THEN b END), 0) AS BCsSPot10,
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 10 THEN c END), 0) AS CsSPot10,
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 21 THEN b END), 0) AS BCsSPot21,
    COALESCE(SUM(CASE WHEN s = 'ISPD' AND t = 21 THEN c END), 0) AS CsSPot21,
    -- Deductible, cash criterion, current goods (26): the part paid in the selection
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 4 THEN bd END), 0) AS Bcpd4,
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 4 THEN cd END), 0) AS Ccpd4,
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 10 THEN bd END), 0) AS Bcpd10,
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 10 THEN cd END), 0) AS Ccpd10,
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 21 THEN bd END), 0) AS Bcpd21,
    COALESCE(SUM(CASE WHEN s = 'CCD' AND t = 21 THEN cd END), 0) AS Ccpd21,
    -- Deductible, domestic investment goods (34)
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 4 THEN b END), 0) AS BCsOIInv4,
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 4 THEN c END), 0) AS CsOIInv4,
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 10 THEN b END), 0) AS bcsoiinv10,
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 10 THEN c END), 0) AS csoiinv10,
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 21 THEN b END), 0) AS bcsoiinv21,
    COALESCE(SUM(CASE WHEN s = 'OIINV' AND t = 21 THEN c END), 0) AS csoiinv21,
    -- Deductible, cash criterion, investment goods (26 marked as investment goods)
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 4 THEN bd END), 0) AS Bcpdbi4,
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 4 THEN cd END), 0) AS Ccpdbi4,
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 10 THEN bd END), 0) AS Bcpdbi10,
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 10 THEN cd END), 0) AS Ccpd1bi0,
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 21 THEN bd END), 0) AS Bcpdbi21,
    COALESCE(SUM(CASE WHEN s = 'CCDBI' AND t = 21 THEN cd END), 0) AS Ccpdbi21,
    -- Deductible, imports of current goods (32)
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 4 THEN b END), 0) AS BCsImp4,
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 4 THEN c END), 0) AS CsImp4,
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 10 THEN b END), 0) AS bcsimp10,
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 10 THEN c END), 0) AS csimp10,
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 21 THEN b END), 0) AS bcsimp21,
    COALESCE(SUM(CASE WHEN s = 'IMP' AND t = 21 THEN c END), 0) AS csimp21,
    -- Deductible, imports of investment goods (36)
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 4 THEN b END), 0) AS BCsImpInv4,
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 4 THEN c END), 0) AS CsImpInv4,
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 10 THEN b END), 0) AS bcsimpinv10,
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 10 THEN c END), 0) AS csimpinv10,
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 21 THEN b END), 0) AS bcsimpinv21,
    COALESCE(SUM(CASE WHEN s = 'IMPINV' AND t = 21 THEN c END), 0) AS csimpinv21,
    -- Deductible, intra-community acquisitions of current goods (31)
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 4 THEN b END), 0) AS BCsIntra4,
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 4 THEN c END), 0) AS CsIntra4,
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 10 THEN b END), 0) AS bcsintra10,
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 10 THEN c END), 0) AS csintra10,
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 21 THEN b END), 0) AS bcsintra21,
    COALESCE(SUM(CASE WHEN s = 'AIBD' AND t = 21 THEN c END), 0) AS csintra21,
    -- Deductible, intra-community acquisitions of investment goods (35)
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 4 THEN b END), 0) AS BCsIntraInv4,
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 4 THEN c END), 0) AS CsIntraInv4,
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 10 THEN b END), 0) AS bcsintrainv10,
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 10 THEN c END), 0) AS csintrainv10,
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 21 THEN b END), 0) AS bcsintrainv21,
    COALESCE(SUM(CASE WHEN s = 'AIBDINV' AND t = 21 THEN c END), 0) AS csintrainv21,
    -- Rectification of deductions, domestic current (41)
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 4 THEN b END), 0) AS Rboi4,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 4 THEN c END), 0) AS Rcoi4,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 7 THEN b END), 0) AS Rboi7,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 7 THEN c END), 0) AS Rcoi7,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 8 THEN b END), 0) AS Rboi8,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 8 THEN c END), 0) AS Rcoi8,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 10 THEN b END), 0) AS Rboi10,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 10 THEN c END), 0) AS Rcoi10,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 16 THEN b END), 0) AS Rboi16,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 16 THEN c END), 0) AS Rcoi16,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 18 THEN b END), 0) AS Rboi18,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 18 THEN c END), 0) AS Rcoi18,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 21 THEN b END), 0) AS Rboi21,
    COALESCE(SUM(CASE WHEN s = 'ROI' AND t = 21 THEN c END), 0) AS Rcoi21,
    -- Rectification, domestic investment goods (45)
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 4 THEN b END), 0) AS Rdbcsoiinv4,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 4 THEN c END), 0) AS Rdcsoiinv4,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 7 THEN b END), 0) AS Rdbcsoiinv7,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 7 THEN c END), 0) AS Rdcsoiinv7,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 8 THEN b END), 0) AS Rdbcsoiinv8,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 8 THEN c END), 0) AS Rdcsoiinv8,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 10 THEN b END), 0) AS Rdbcsoiinv10,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 10 THEN c END), 0) AS Rdcsoiinv10,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 16 THEN b END), 0) AS Rdbcsoiinv,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 16 THEN c END), 0) AS Rdcsoiinv,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 18 THEN b END), 0) AS Rdbcsoiinv18,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 18 THEN c END), 0) AS Rdcsoiinv18,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 21 THEN b END), 0) AS Rdbcsoiinv21,
    COALESCE(SUM(CASE WHEN s = 'ROIINV' AND t = 21 THEN c END), 0) AS Rdcsoiinv21,
    -- Rectification, intra-community current (42)
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 4 THEN b END), 0) AS Rdbcsintra4,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 4 THEN c END), 0) AS Rdcsintra4,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 7 THEN b END), 0) AS Rdbcsintra7,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 7 THEN c END), 0) AS Rdcsintra7,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 8 THEN b END), 0) AS Rdbcsintra8,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 8 THEN c END), 0) AS Rdcsintra8,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 10 THEN b END), 0) AS Rdbcsintra10,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 10 THEN c END), 0) AS Rdcsintra10,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 16 THEN b END), 0) AS Rdbcsintra,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 16 THEN c END), 0) AS Rdcsintra,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 18 THEN b END), 0) AS Rdbcsintra18,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 18 THEN c END), 0) AS Rdcsintra18,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 21 THEN b END), 0) AS Rdbcsintra21,
    COALESCE(SUM(CASE WHEN s = 'RAIB' AND t = 21 THEN c END), 0) AS Rdcsintra21,
    -- Rectification, intra-community investment goods (46)
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 4 THEN b END), 0) AS Rdbcsintrainv4,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 4 THEN c END), 0) AS Rdcsintrainv4,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 7 THEN b END), 0) AS Rdbcsintrainv7,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 7 THEN c END), 0) AS Rdcsintrainv7,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 8 THEN b END), 0) AS Rdbcsintrainv8,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 8 THEN c END), 0) AS Rdcsintrainv8,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 10 THEN b END), 0) AS Rdbcsintrainv10,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 10 THEN c END), 0) AS Rdcsintrainv10,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 16 THEN b END), 0) AS Rdbcsintrainv,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 16 THEN c END), 0) AS Rdcsintrainv,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 18 THEN b END), 0) AS Rdbcsintrainv18,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 18 THEN c END), 0) AS Rdcsintrainv18,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 21 THEN b END), 0) AS Rdbcsintrainv21,
    COALESCE(SUM(CASE WHEN s = 'RAIBINV' AND t = 21 THEN c END), 0) AS Rdcsintrainv21,
    -- Rectification, imports of current goods (43)
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 4 THEN b END), 0) AS rdbcsimp4,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 4 THEN c END), 0) AS rdcsimp4,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 7 THEN b END), 0) AS rdbcsimp7,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 7 THEN c END), 0) AS rdcsimp7,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 8 THEN b END), 0) AS rdbcsimp8,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 8 THEN c END), 0) AS rdcsimp8,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 10 THEN b END), 0) AS rdbcsimp10,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 10 THEN c END), 0) AS rdcsimp10,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 16 THEN b END), 0) AS rdbcsimp,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 16 THEN c END), 0) AS rdcsimp,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 18 THEN b END), 0) AS rdbcsimp18,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 18 THEN c END), 0) AS rdcsimp18,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 21 THEN b END), 0) AS rdbcsimp21,
    COALESCE(SUM(CASE WHEN s = 'RIMP' AND t = 21 THEN c END), 0) AS rdcsimp21,
    -- Rectification, imports of investment goods (47)
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 4 THEN b END), 0) AS rdbcsimpinv4,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 4 THEN c END), 0) AS rdcsimpinv4,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 7 THEN b END), 0) AS rdbcsimpinv7,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 7 THEN c END), 0) AS rdcsimpinv7,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 8 THEN b END), 0) AS rdbcsimpinv8,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 8 THEN c END), 0) AS rdcsimpinv8,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 10 THEN b END), 0) AS rdbcsimpinv10,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 10 THEN c END), 0) AS rdcsimpinv10,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 16 THEN b END), 0) AS rdbcsimpinv,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 16 THEN c END), 0) AS rdcsimpinv,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 18 THEN b END), 0) AS rdbcsimpinv18,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 18 THEN c END), 0) AS rdcsimpinv18,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 21 THEN b END), 0) AS rdbcsimpinv21,
    COALESCE(SUM(CASE WHEN s = 'RIMPINV' AND t = 21 THEN c END), 0) AS rdcsimpinv21,
    -- Rectification, cash criterion current (26 rectifying)
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 4 THEN bd END), 0) AS rdbcpd4,
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 4 THEN cd END), 0) AS rdccpd4,
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 10 THEN bd END), 0) AS rdbcpd10,
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 10 THEN cd END), 0) AS rdccpd10,
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 21 THEN bd END), 0) AS rdbcpd21,
    COALESCE(SUM(CASE WHEN s = 'RCCD' AND t = 21 THEN cd END), 0) AS rdccpd21,
    -- Rectification, cash criterion investment goods (26 rectifying, investment goods)
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 4 THEN bd END), 0) AS rdbcpdbi4,
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 4 THEN cd END), 0) AS rdccpdbi4,
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 10 THEN bd END), 0) AS rdbcpdbi10,
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 10 THEN cd END), 0) AS rdccpdbi10,
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 21 THEN bd END), 0) AS rdbcpdbi21,
    COALESCE(SUM(CASE WHEN s = 'RCCDBI' AND t = 21 THEN cd END), 0) AS rdccpdbi21,
    -- Flat-rate compensations of the agricultural regime (40), by rate 9 (no suffix), 7.5, 8.5, 10, 10.5, 12
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 9 THEN b END), 0) AS bcsag,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 9 THEN c END), 0) AS csag,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 7.5 THEN b END), 0) AS bcsag7,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 7.5 THEN c END), 0) AS csag7,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 8.5 THEN b END), 0) AS Bcsag8,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 8.5 THEN c END), 0) AS Csag8,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 10 THEN b END), 0) AS Bcsag10,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 10 THEN c END), 0) AS Csag10,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 10.5 THEN b END), 0) AS Bcsag105,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 10.5 THEN c END), 0) AS Csag105,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 12 THEN b END), 0) AS Bcsag12,
    COALESCE(SUM(CASE WHEN s = 'AGR' AND t = 12 THEN c END), 0) AS Csag12,
    -- Cash criterion: operations of the selection it applies to (22), boxes 62 and 63; 4, 10, any other rate 21
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t = 4 THEN b END), 0) AS tbicp4,
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t = 4 THEN c END), 0) AS tcicp4,
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t = 10 THEN b END), 0) AS tbicp10,
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t = 10 THEN c END), 0) AS tcicp10,
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t NOT IN (4, 10) THEN b END), 0) AS tbicp21,
    COALESCE(SUM(CASE WHEN s IN ('CC', 'CCMOD', 'CCMODCON') AND t NOT IN (4, 10) THEN c END), 0) AS tcicp21,
    -- Cash criterion: acquisitions of the selection it applies to (26), boxes 74 and 75; 4, 10, any other rate 21
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t = 4 THEN b END), 0) AS TBGCP4,
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t = 4 THEN c END), 0) AS TCGCP4,
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t = 10 THEN b END), 0) AS TBGCP10,
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t = 10 THEN c END), 0) AS TCGCP10,
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t NOT IN (4, 10) THEN b END), 0) AS TBGCP21,
    COALESCE(SUM(CASE WHEN s IN ('CCD', 'CCDBI', 'RCCD', 'RCCDBI') AND t NOT IN (4, 10) THEN c END), 0) AS TCGCP21,
    -- Information: intra-community deliveries (16, 19), deliveries after an exempt import (17, 18)
    COALESCE(SUM(CASE WHEN s = 'ENTINT' THEN b END), 0) AS entint,
    COALESCE(SUM(CASE WHEN s = 'ENTINTS' THEN b END), 0) AS entints,
    COALESCE(SUM(CASE WHEN s = 'ENTINTM' THEN b END), 0) AS entintM,
    COALESCE(SUM(CASE WHEN s = 'ENTINTH' THEN b END), 0) AS entintH,
    -- Information: exports (20) and similar operations (201, 202, 203); Kex: all in exporta
    COALESCE(SUM(CASE WHEN s = 'EXPX' OR (k = 1 AND s IN ('EXPO', 'EXPR', 'EXPF')) THEN b END), 0) AS exporta,
    COALESCE(SUM(CASE WHEN k = 0 AND s = 'EXPO' THEN b END), 0) AS exportaO,
    COALESCE(SUM(CASE WHEN k = 0 AND s = 'EXPR' THEN b END), 0) AS Exportar,
    COALESCE(SUM(CASE WHEN k = 0 AND s = 'EXPF' THEN b END), 0) AS exportaF,
    -- Information: not subject (21), reverse-charge deliveries (211); Kex: both in bcssujpas
    COALESCE(SUM(CASE WHEN s = 'NOSUJ' OR (k = 1 AND s = 'ISPEMI') THEN b END), 0) AS bcssujpas,
    COALESCE(SUM(CASE WHEN k = 0 AND s = 'ISPEMI' THEN b END), 0) AS bcssujpasI,
    -- Prorrata regularisations: no box code of the journal carries them
    0 AS RegProAnt,
    0 AS RegProAno
FROM grupos
