-- The check of a company's model 340 of one period against its journal (procedure
-- SPlstapun340 of the company's journal catalog): the VAT lines (accounts 477 and 472)
-- that the 340 of the period takes in, or those it leaves out.
-- Named parameters (the three arguments of the call, in order):
--   fecha       the last day of the period: the VAT-closing date of its lines (cierrei)
--   tipo        'S' the lines included, any other value the lines left out
--   ejercicio   the fiscal year, four digits (text or number)
-- A line is included when its closing date is the period's and a book of the 340
-- takes it: an intra-community line (dia_intraope set) in book U; a 477 line not
-- marked 'A' in dia_intra and not of key I at a rate in book E; a 472 line with a NIF,
-- a base and dia_lg other than 'S' in book R. Left out are the lines of the year dated
-- up to the period's last day that no closing marked yet (no cierrei, or the zero
-- date), and the lines closed with the period's date that no book takes.
-- Columns: dia_asien, tipo (E, R or U), dia_fecha, basefac, dia_iva, cuotaf, cierre
-- (the closing date, empty when none), by date, entry and line.
WITH lineas AS (
    SELECT d.dia_asien, d.dia_lin,
           CASE WHEN COALESCE(d.dia_intraope, '') <> '' THEN 'U'
                WHEN d.dia_cuent LIKE '477%' THEN 'E' ELSE 'R' END AS tipo,
           d.dia_fecha,
           CASE WHEN d.dia_cuent LIKE '477%' THEN COALESCE(d.dia_basei, 0) ELSE COALESCE(d.dia_basef, 0) END AS basefac,
           d.dia_iva,
           CASE WHEN d.dia_cuent LIKE '477%' THEN COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0)
                ELSE COALESCE(d.dia_cuotaf, 0) END AS cuotaf,
           d.cierrei AS cierre,
           CASE WHEN d.cierrei = :fecha
                     AND (COALESCE(d.dia_intraope, '') <> ''
                          OR (d.dia_cuent LIKE '477%' AND COALESCE(d.dia_intra, '') <> 'A'
                              AND (COALESCE(d.dia_clop, '') <> 'I' OR COALESCE(d.dia_iva, 0) = 0))
                          OR (d.dia_cuent LIKE '472%' AND COALESCE(d.dia_nif, '') <> '' AND COALESCE(d.dia_basef, 0) <> 0
                              AND COALESCE(d.dia_lg, '') <> 'S'))
                THEN 1 ELSE 0 END AS incluida,
           CASE WHEN d.cierrei = :fecha THEN 1 ELSE 0 END AS delperiodo,
           CASE WHEN d.cierrei IS NULL OR d.cierrei < '1901-01-01' THEN 1 ELSE 0 END AS abierta
    FROM diario d
    WHERE (d.dia_cuent LIKE '477%' OR d.dia_cuent LIKE '472%')
      AND d.ejer = CAST(:ejercicio AS INTEGER)
      AND d.dia_fecha <= :fecha
)
SELECT dia_asien, tipo, dia_fecha, basefac, dia_iva, cuotaf, cierre
FROM lineas
WHERE (:tipo = 'S' AND incluida = 1)
   OR (:tipo <> 'S' AND incluida = 0 AND (abierta = 1 OR delperiodo = 1))
ORDER BY dia_fecha, dia_asien, dia_lin
