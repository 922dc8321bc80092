-- The model-180 and model-193 withholding certificates to print (procedure
-- SPLstCerRet09 of the program's catalog). Parameters, in the order of the call:
--   empini, empfin   the company range
--   apli, regimen    the application and the regime (not used by these models)
--   relista          'S': certificates already listed ("L") too; 'N': left out
--   modelo, ejercicio  the model ("180" or "193") and the fiscal year
-- Only marked certificates (marca 'X'). One row per printed line of a certificate
-- (cert, one per company and perceptor NIF): payer, signatory and perceptor, then
-- for 180 (when impcer is 'T') the rents: i1 to i5 income, withholding, in-kind
-- valuation, payment on account on it, payment passed on; for 193 one line per
-- certificate row by key, subkey, type and exercise: i1 perception, i2
-- reductions, i3 base, i5 withholding and pct the percentage; lines equal in all
-- of these but the amounts are added into one.
WITH c AS (
  SELECT r.*, '' AS clavematri
  FROM cerret r
  WHERE r.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND r.apli = CAST(:apli AS VARCHAR(1))
    AND r.modelo = CAST(:modelo AS VARCHAR(3)) AND r.ano = CAST(:ejercicio AS INTEGER)
    AND r.marca = 'X'
    AND (CAST(:relista AS VARCHAR(1)) = 'S' OR COALESCE(r.list, '') <> 'L')
),
lineas AS (
SELECT emp, pernif, clavematri, 1 AS orden,
       'PAGADOR   NIF: ' || COALESCE(empnif, '') || '   ' || COALESCE(empnom, '') AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 2 AS orden,
       'Domicilio: ' || TRIM(COALESCE(empdir, '') || ' ' || COALESCE(empnum, '') || CASE WHEN COALESCE(empesc, '') <> '' THEN ' Esc. ' || empesc ELSE '' END || CASE WHEN COALESCE(emppis, '') <> '' THEN ' ' || emppis ELSE '' END || CASE WHEN COALESCE(emppue, '') <> '' THEN ' ' || emppue ELSE '' END) || '   ' || TRIM(COALESCE(empcpos, '') || ' ' || COALESCE(emppob, '')) || CASE WHEN COALESCE(emppro, '') <> '' THEN ' (' || emppro || ')' ELSE '' END || CASE WHEN COALESCE(emptel, '') <> '' THEN '   Tel. ' || emptel ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 3 AS orden,
       'Firma: ' || COALESCE(resnom, '') || CASE WHEN COALESCE(car, '') <> '' THEN '   Cargo: ' || car ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 4 AS orden,
       'PERCEPTOR   NIF: ' || COALESCE(pernif, '') || '   ' || COALESCE(pernom, '') AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 5 AS orden,
       'Domicilio: ' || TRIM(COALESCE(perdir, '') || ' ' || COALESCE(pernum, '') || CASE WHEN COALESCE(perpis, '') <> '' THEN ' ' || perpis ELSE '' END || CASE WHEN COALESCE(perpue, '') <> '' THEN ' ' || perpue ELSE '' END) || '   ' || TRIM(COALESCE(percpos, '') || ' ' || COALESCE(perpob, '')) || CASE WHEN COALESCE(perpro, '') <> '' THEN ' (' || perpro || ')' ELSE '' END AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c
UNION ALL
SELECT emp, pernif, clavematri, 10 AS orden,
       'RENDIMIENTOS DEL CAPITAL INMOBILIARIO (ARRENDAMIENTO DE INMUEBLES URBANOS)' AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND modelo = '180'
UNION ALL
SELECT emp, pernif, clavematri, 11 AS orden,
       'Rendimientos y retenciones del ejercicio' AS concepto,
       COALESCE(retrib1, 0) AS i1, COALESCE(retenc1, 0) AS i2, COALESCE(retries1, 0) AS i3, COALESCE(retenes1, 0) AS i4, COALESCE(ingrep1, 0) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE impcer = 'T' AND modelo = '180'
UNION ALL
SELECT emp, pernif, clavematri, 10 AS orden,
       'RENDIMIENTOS DEL CAPITAL MOBILIARIO' AS concepto,
       CAST(NULL AS DOUBLE PRECISION) AS i1, CAST(NULL AS DOUBLE PRECISION) AS i2, CAST(NULL AS DOUBLE PRECISION) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, CAST(NULL AS DOUBLE PRECISION) AS i5, CAST(NULL AS DOUBLE PRECISION) AS pct
FROM c WHERE modelo = '193'
UNION ALL
SELECT emp, pernif, clavematri, 11 AS orden,
       'Clave ' || COALESCE(impcer2, '') || CASE WHEN COALESCE(impcer3, '') <> '' THEN ' subclave ' || impcer3 ELSE '' END || CASE WHEN COALESCE(impcer, '') <> '' THEN '   tipo ' || impcer ELSE '' END || CASE WHEN COALESCE(reineje1, 0) <> 0 THEN '   ejercicio ' || CAST(reineje1 AS VARCHAR(4)) ELSE '' END AS concepto,
       COALESCE(ingrep1, 0) AS i1, COALESCE(retrib10, 0) AS i2, COALESCE(retenc10, 0) AS i3, CAST(NULL AS DOUBLE PRECISION) AS i4, COALESCE(retries10, 0) AS i5, COALESCE(retenes10, 0) AS pct
FROM c WHERE modelo = '193'
)
SELECT CAST(emp AS VARCHAR(10)) || '|' || pernif || '|' || clavematri AS cert, emp, pernif, clavematri AS matri,
       MIN(orden) AS orden, concepto,
       SUM(i1) AS i1, SUM(i2) AS i2, SUM(i3) AS i3, SUM(i4) AS i4, SUM(i5) AS i5, pct
FROM lineas
GROUP BY emp, pernif, clavematri, concepto, pct
ORDER BY emp, pernif, clavematri, MIN(orden), concepto
