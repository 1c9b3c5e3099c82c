"""Start-up size from the command line, centring on the desktop, and the
View menu, which resizes the window and keeps its left edge."""
import kivelda_wine as kw

STANDARD, EXTENDED, HEIGHT = 328, 725, 205

checks = kw.Checks()
with kw.Session('views') as s:
    for args, width in [([], STANDARD), (['-w'], EXTENDED), (['-W'], STANDARD), (['x', '-w'], STANDARD),
                        (['-w', 'x'], EXTENDED), (['-w2'], STANDARD)]:
        program = s.start(*args)
        centred = [(kw.DESKTOP[0] - width) // 2, (kw.DESKTOP[1] - HEIGHT) // 2, width, HEIGHT]
        checks.equal(program.main['rect'], centred, 'main window started with %r' % args)
        if args == ['-w']:  # centred, so the whole extended view is on the screen
            s.screenshot(program.main, 'extended_view')
        program.stop()
        s.programs.remove(program)

    program = s.start()
    main = program.main
    left, top = main['rect'][:2]
    s.screenshot(main, 'standard_view')
    for item, width in [(kw.VIEW_EXTENDED, EXTENDED), (kw.VIEW_EXTENDED, EXTENDED), (kw.VIEW_STANDARD, STANDARD),
                        (kw.VIEW_EXTENDED, EXTENDED)]:
        s.menu(item)
        main = kw.poll('the window %d wide' % width,
                       lambda: (w := program.refresh(main)) and w['rect'][2] == width and w)
        checks.equal(main['rect'], [left, top, width, HEIGHT], 'after the View menu item %r' % (item,))
    # The client area is what Windows gives: the outer size less frame, caption and menu bar.
    checks.true(0 < main['client'][2] < EXTENDED and 0 < main['client'][3] < HEIGHT, 'client area inside the frame')
checks.finish()
