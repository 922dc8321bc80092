-- VAT summary of one company for the model 303, over the VAT lines of its journal.
-- Accounting companies (application C): procedure SpLstResIvaSI18.
-- Named parameters (the five arguments of the call, in order):
--   desde, hasta   first and last day of the data range
--   ejercicio      the fiscal year, four digits (text or number)
--   empresa        the company number
--   cierre         the VAT-closing date of the return (companies that keep the VAT register
--                  books), or NULL (the call's blank). The caller passes a date or NULL.
-- Rows (cta, cod, clase, t, cr, b, c, r, bd, cd, rd): the lines summed by account, box code,
-- rate and surcharge mark, and the accrued part of the cash-criterion lines by their class;
-- the program reads the box codes into the columns of the summary (ResumenIva303).
--
-- Selection of the lines. A VAT line is a line of `diario` whose account begins with 477
-- (accrued) or 472 (deductible), whose invoice number is not blank and whose dia_lg is not
-- 'S'; every box code is summed, the program keeps those it knows.
--   * With cierre: the lines the VAT closing of the return marked with it (cierrei = cierre):
--     the period's lines and the late ones since 1 January that no earlier return declared.
--   * Without it: the lines dated from desde to hasta.
-- Cash criterion (477 with code 22, 472 with code 26): the line itself is summed as any other
-- when it is selected; its accrued (or deductible) part is summed by class when its
-- instalments accrue: the maturities (vencim, portfolio 'C' for 477 and 'P' for 472,
-- ven_cricp 'Z') of the line's invoice (ven_num = dia_ven, ven_eje = ejer), each weighted by
-- the quota of its VAT detail (vencimdes). An instalment accrues with cierre when the closing
-- stamped it (ven_feccontrol = cierre); without it when its settlement date (or its latest
-- date when it has none) lies from desde to hasta. The line's part is its base, quota and
-- surcharge times the accrued share, to the cent. Classes: on 477, CCMODCON (invoice type
-- R2 or R3), CCMOD (other rectifying: type R..., or base or quota < 0), CC; on 472, RCCDBI
-- and RCCD (rectifying, of investment goods or not: dia_binver 'S'), CCDBI, CCD.
--
-- Amounts of a line: base dia_basei; quota dia_haber - dia_debe - dia_imprec on 477 and
-- dia_debe - dia_haber on 472; surcharge dia_imprec (477); cr is 1 for a 477 line with a
-- surcharge. Rate dia_iva as it stands.
-- >>> application
WITH
opciones (marca) AS (SELECT CASE WHEN CAST(:cierre AS DATE) IS NULL THEN 0 ELSE 1 END),
-- The accounting program keeps no activities of the simplified regime.
simplificadas (cod) AS (SELECT 0 WHERE 1 = 0),
-- <<< application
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
-- The cash-criterion lines (477 with code 22, 472 with 26) whose instalments accrue in
-- the selection: class, rate, surcharge mark, amounts and accrued share (f). The journal
-- is read once and each line looks its invoice up (SQLite keeps the written order of a
-- cross join, and indexes the invoices for it; read the other way round, the journal
-- would be read once per invoice).
caja AS (
    SELECT SUBSTR(d.dia_cuent, 1, 3) AS cta, d.dia_aptdoiva AS cod,
           CASE
               WHEN d.dia_aptdoiva = 22 THEN
                   CASE WHEN SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 2) IN ('R2', 'R3') THEN 'CCMODCON'
                        WHEN SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 1) = 'R' OR COALESCE(d.dia_basei, 0) < 0
                             OR COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) - COALESCE(d.dia_imprec, 0) < 0
                            THEN 'CCMOD'
                        ELSE 'CC' END
               ELSE
                   CASE WHEN SUBSTR(COALESCE(d.dia_tipofac, ''), 1, 1) = 'R' OR COALESCE(d.dia_basei, 0) < 0
                             OR COALESCE(d.dia_debe, 0) - COALESCE(d.dia_haber, 0) < 0
                            THEN CASE WHEN d.dia_binver = 'S' THEN 'RCCDBI' ELSE 'RCCD' END
                        WHEN d.dia_binver = 'S' THEN 'CCDBI'
                        ELSE 'CCD' END
           END AS clase,
           COALESCE(d.dia_iva, 0) AS t,
           CASE WHEN d.dia_aptdoiva = 22 AND COALESCE(d.dia_imprec, 0) <> 0 THEN 1 ELSE 0 END AS cr,
           COALESCE(d.dia_basei, 0) AS base,
           CASE WHEN d.dia_aptdoiva = 22
                THEN COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) - COALESCE(d.dia_imprec, 0)
                ELSE COALESCE(d.dia_debe, 0) - COALESCE(d.dia_haber, 0) END AS cuota,
           CASE WHEN d.dia_aptdoiva = 22 THEN COALESCE(d.dia_imprec, 0) ELSE 0 END AS recargo,
           cb.devengado / cb.total AS f
    FROM diario d
    CROSS JOIN cobros cb
    WHERE cb.num = d.dia_ven AND cb.eje = d.ejer
      AND cb.carte = CASE WHEN d.dia_aptdoiva = 22 THEN 'C' ELSE 'P' END
      AND EXISTS (SELECT 1 FROM cobros)
      AND d.dia_aptdoiva IN (22, 26)
      AND ((d.dia_aptdoiva = 22 AND SUBSTR(d.dia_cuent, 1, 3) = '477')
           OR (d.dia_aptdoiva = 26 AND SUBSTR(d.dia_cuent, 1, 3) = '472'))
      AND COALESCE(d.dia_lg, '') <> 'S' AND TRIM(COALESCE(d.dia_fact, '')) <> ''
      AND (d.dia_cen IS NULL OR d.dia_cen NOT IN (SELECT cod FROM simplificadas))
      AND cb.total <> 0 AND cb.devengado <> 0
)
-- One row per account, box code, rate and surcharge mark with b, c, r, the amounts of
-- the lines the selection takes (quota: credit less debit less surcharge on 477, debit
-- less credit on 472; surcharge: dia_imprec of 477); then one per cash-criterion class
-- with bd, cd, rd, the accrued parts (each line's to the cent). The lines are summed
-- column by column in one pass and the quota and surcharge made from the group's sums:
-- the account and the surcharge mark are part of the group, as one number (0: 472; 1:
-- 477 without surcharge; 2: 477 with it), which the engine sorts by more cheaply than by
-- both. The selection is tested first (it leaves out the lines of other periods); the
-- accounts are chosen by their first digits as a pattern, which PostgreSQL's statistics
-- can weigh (and so group by hashing); the cash-criterion lines are looked for only
-- when some instalment is.
SELECT CASE WHEN g.k = 0 THEN '472' ELSE '477' END AS cta, g.cod, '' AS clase, g.t,
       CASE WHEN g.k = 2 THEN 1 ELSE 0 END AS cr, g.b,
       CASE WHEN g.k = 0 THEN g.de - g.h ELSE g.h - g.de - g.im END AS c,
       CASE WHEN g.k = 0 THEN 0 ELSE g.im END AS r,
       0 AS bd, 0 AS cd, 0 AS rd
FROM (
    SELECT d.dia_aptdoiva AS cod, COALESCE(d.dia_iva, 0) AS t,
           CASE WHEN d.dia_cuent LIKE '477%' THEN (CASE WHEN COALESCE(d.dia_imprec, 0) <> 0 THEN 2 ELSE 1 END)
                ELSE 0 END AS k,
           COALESCE(SUM(d.dia_basei), 0) AS b, COALESCE(SUM(d.dia_haber), 0) AS h,
           COALESCE(SUM(d.dia_debe), 0) AS de, COALESCE(SUM(d.dia_imprec), 0) AS im
    FROM diario d
    WHERE (CASE WHEN CAST(:cierre AS DATE) IS NULL THEN d.dia_fecha BETWEEN :desde AND :hasta
                ELSE d.cierrei = :cierre END)
      AND (d.dia_cuent LIKE '472%' OR d.dia_cuent LIKE '477%')
      AND COALESCE(d.dia_lg, '') <> 'S' AND TRIM(COALESCE(d.dia_fact, '')) <> ''
      AND (d.dia_cen IS NULL OR d.dia_cen NOT IN (SELECT cod FROM simplificadas))
    GROUP BY 1, 2, 3
) g
UNION ALL
SELECT cta, cod, clase, t, cr, 0, 0, 0,
       SUM(CAST(ROUND(CAST(base * f AS NUMERIC), 2) AS DOUBLE PRECISION)),
       SUM(CAST(ROUND(CAST(cuota * f AS NUMERIC), 2) AS DOUBLE PRECISION)),
       SUM(CAST(ROUND(CAST(recargo * f AS NUMERIC), 2) AS DOUBLE PRECISION))
FROM caja
GROUP BY cta, cod, clase, t, cr
